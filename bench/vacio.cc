// The floor of starting a process: a C++ program that does nothing but exit,
// built with the same compiler and flags as the calculator.
int main() { return 0; }
