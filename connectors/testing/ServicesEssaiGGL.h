// The host services the connectors module's area tests need (the allocator
// of counted strings and the locale service), installed once per test
// binary.
#pragma once
#include "host/testsupport/EnvironnementServicesEssai.h"
