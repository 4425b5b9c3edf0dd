// Compiled by the build's tests with one layer's include paths; PROBE is the
// header it tries to reach.
#include PROBE
