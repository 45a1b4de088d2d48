# Sources of game/, part of the system library.
