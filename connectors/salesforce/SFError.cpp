/*
 * Both "fields" accessors hand this object to the AccesSalesforce line helpers and leave their
 * CXError argument untouched.
 */
#include "connectors/salesforce/SFError.h"

#include "connectors/salesforce/AccesSalesforce.h"

CXYString<wchar_t> CSFError::Getfields(CCtxInfo*, CXError*) { return AccesSalesforce::sLignes(this, "fields"); }

void CSFError::ForceSetfields(CCtxInfo*, CXError*, CXYString<wchar_t> v) { AccesSalesforce::FixeLignes(this, "fields", v); }
