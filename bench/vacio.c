/* The floor of starting a process as Debian builds one: a C program that
   does nothing but exit, loading the C library and nothing else. */
int main(void) { return 0; }
