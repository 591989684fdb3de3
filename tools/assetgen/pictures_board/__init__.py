"""Pictures of the board and the heads-up display: blocks, glows, frames, meter, digits,
fonts, text sprites, cursor and sparks. gen_pictures_board.py writes them all."""
