/*
 * Both hooks refuse at once, without reading their arguments or filling the error object.
 */
#include "replication/entry/NQReplication.h"

bool CNQReplication::bGetPlageIDAuto(INQContextExtended*, const wchar_t*, int64_t*, int64_t*, CXError*) const {
    return false;
}

bool CNQReplication::bSynchroComplete(INQContextExtended*, const wchar_t*) const { return false; }
