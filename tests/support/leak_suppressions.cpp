// SDL looks for a message bus as it starts, and libdbus keeps a buffer of that attempt.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libdbus-1.so\n";
}
