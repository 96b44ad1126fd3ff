// Defines Lose, which takes no arguments and returns the constant 2.
int Lose() { return 2; }
