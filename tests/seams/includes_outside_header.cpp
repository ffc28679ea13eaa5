// A game file that reaches past the seams: the build must refuse it (tests/seams/CMakeLists.txt).
#include NR_OUTSIDE_HEADER

int SeamProbe() { return 0; }
