// A shared library that is not a component library: no entry points at all.
extern "C" __attribute__((visibility("default"))) int NotAPlugin()
{
    return 42;
}
