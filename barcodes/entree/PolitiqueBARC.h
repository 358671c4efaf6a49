// The bar-code module's policy of the base library: the non-raising flavour
// of strings and containers, the "KVBarC" identity of internal errors, no
// embedded resources.
#pragma once

struct STPolitiqueModule;
const STPolitiqueModule& BARC_stGetPolitique();
