"""Sound synthesis helpers shared by the sound-effect and music generators."""
