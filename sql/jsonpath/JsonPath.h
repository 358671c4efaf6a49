// A compiled JSON path: its mode, its root item, the block allocator that
// holds every item, array and text of the path, and the cache of the regular
// expressions its like_regex items compile. Counted: the last dwRelease
// gives back every cached expression and frees the blocks.
#pragma once
#include <cstdint>

#include "base/containers/HashTableBounce.h"
#include "base/platform/KVUnknown.h"
#include "sql/json/BlockAllocator.h"
#include "sql/jsonpath/JsonPathItem.h"

class CInfoToken;
class CXError;
class IRegExp;

class CJsonPath : public CKVUnknown {
public:
    using CAllocateur = CBlockAllocator<4096, 8, CMallocAllocator>;

    CJsonPath();
    ~CJsonPath() override;
    CJsonPath(const CJsonPath&) = delete;
    CJsonPath& operator=(const CJsonPath&) = delete;

    // Compiles the UTF-8 text into this path: true with the mode and the
    // root set. False with error 28000022 in err (place 24.3, a syntax
    // error, with the columns of the token where the parse stopped in pos;
    // 24.4 for a text with no expression); the path then has no root.
    bool bParse(const char* pszTexte, CXError& err, CInfoToken& pos);

    // The compiled expression of a like_regex item, compiled on first use
    // with the item's flags; null when the engine gives no expression object
    // or the pattern does not compile (that answer is cached too). The cache
    // is keyed by the pattern and the flags together.
    IRegExp* piGetRegExp(const CJsonPathItem* pclLikeRegex);

    bool bLax() const { return m_bLax; }
    CJsonPathItem* pclGetRacine() const { return m_pclRacine; }
    CAllocateur& clGetAllocateur() { return m_clAllocateur; }
    void SetMode(bool bLax) { m_bLax = bLax; }
    void SetRacine(CJsonPathItem* pcl) { m_pclRacine = pcl; }

private:
    bool m_bLax = true;
    CJsonPathItem* m_pclRacine = nullptr;
    CAllocateur m_clAllocateur;
    // Key: the like_regex item (its pattern and flags compared); value: the
    // IRegExp, one reference held, or null.
    CHashTableBounce m_clCacheRegExp;
};
