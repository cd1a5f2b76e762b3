// Symbol visibility for the project's shared libraries. Every library is built
// with hidden visibility; what a library offers to its callers is marked with
// QUARNEL_API and everything else stays private to it.
#pragma once

#define QUARNEL_API __attribute__((visibility("default")))
