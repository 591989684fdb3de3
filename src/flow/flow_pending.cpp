// Do-nothing stand-ins for game-flow entry points that are not built yet.
