#!/usr/bin/python3
"""Regenerates every file under assets/ by running each gen_*.py in this folder in turn."""
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent


def main():
    generators = sorted(HERE.glob("gen_*.py"))
    for gen in generators:
        print(f"== {gen.name}", flush=True)
        subprocess.run([sys.executable, str(gen)] + sys.argv[1:], check=True, cwd=HERE.parent.parent)


if __name__ == "__main__":
    main()
