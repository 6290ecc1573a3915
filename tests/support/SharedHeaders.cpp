// The program that carries the tests' precompiled header (cmake/Suite.cmake): the header is
// made while this is compiled, and every test with the common definitions reuses it.
int main()
{
    return 0;
}
