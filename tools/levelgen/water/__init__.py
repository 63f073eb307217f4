"""The water levels, one module for each stretch of the difficulty curve."""
