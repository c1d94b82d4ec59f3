// The target that builds the tests' shared precompiled headers needs one source of its own.
