/*
 * Converts the "ids" elements of CSFGetUpdatedResult to and from line text; both directions must
 * name the same element.
 */
#include "connectors/salesforce/SFGetDeletedResult.h"

#include "connectors/salesforce/AccesSalesforce.h"

CXYString<wchar_t> CSFGetUpdatedResult::Getids(CCtxInfo*, CXError*) { return AccesSalesforce::sLignes(this, "ids"); }

void CSFGetUpdatedResult::ForceSetids(CCtxInfo*, CXError*, CXYString<wchar_t> v) {
    AccesSalesforce::FixeLignes(this, "ids", v);
}
