// The SQL module's policy of the base library (base/platform/PolitiqueModule.h),
// installed at the module's entry (sql/Main.cpp): module number 28 for the
// digests, "KV250SQL" in internal-error reports, image memos without a
// painter, the streams' throwing forms raising _CXErrorModule28, one LZW
// compressor shared by every container of the module, and the product
// files' information read through the throwing forms.
#pragma once

struct STPolitiqueModule;

const STPolitiqueModule& KVSQL_stGetPolitique();
