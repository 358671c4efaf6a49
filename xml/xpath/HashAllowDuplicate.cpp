#include "xml/xpath/HashAllowDuplicate.h"

#include <new>
#include <vector>

namespace {

// What the table holds under one key: the payloads in insertion order.
struct STEntreesCle {
    std::vector<void*> aPayloads;
};

}  // namespace

int xmlHashAddEntryAllowDuplicateZTA(xmlHashTablePtr pxmlTable, const xmlChar* pszNom, const xmlChar* pszNom2,
                                     const xmlChar* pszNom3, void* pPayload) {
    if (pxmlTable == nullptr || pszNom == nullptr) return -1;
    auto* pstEntrees = static_cast<STEntreesCle*>(xmlHashLookup3(pxmlTable, pszNom, pszNom2, pszNom3));
    if (pstEntrees != nullptr) {
        try {
            pstEntrees->aPayloads.push_back(pPayload);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        return 0;
    }
    pstEntrees = new (std::nothrow) STEntreesCle;
    if (pstEntrees == nullptr) return -1;
    try {
        pstEntrees->aPayloads.push_back(pPayload);
    } catch (const std::bad_alloc&) {
        delete pstEntrees;
        return -1;
    }
    // The table interns the names in its dictionary, or copies them.
    if (xmlHashAddEntry3(pxmlTable, pszNom, pszNom2, pszNom3, pstEntrees) != 0) {
        delete pstEntrees;
        return -1;
    }
    return 0;
}

void* xmlHashLookupAllowDuplicateZTA(xmlHashTablePtr pxmlTable, const xmlChar* pszNom, const xmlChar* pszNom2,
                                     const xmlChar* pszNom3, int* pnCurseur) {
    if (pxmlTable == nullptr || pszNom == nullptr || pnCurseur == nullptr || *pnCurseur < 0) return nullptr;
    auto* pstEntrees = static_cast<STEntreesCle*>(xmlHashLookup3(pxmlTable, pszNom, pszNom2, pszNom3));
    if (pstEntrees == nullptr || static_cast<size_t>(*pnCurseur) >= pstEntrees->aPayloads.size()) return nullptr;
    return pstEntrees->aPayloads[static_cast<size_t>((*pnCurseur)++)];
}

namespace {

struct STLiberation {
    xmlHashDeallocator pfnLibere;
};

void LibereEntrees(void* pPayload, const xmlChar* pszNom, void* pContexte) {
    auto* pstEntrees = static_cast<STEntreesCle*>(pPayload);
    auto* pstLiberation = static_cast<STLiberation*>(pContexte);
    if (pstLiberation->pfnLibere != nullptr)
        for (void* p : pstEntrees->aPayloads) pstLiberation->pfnLibere(p, pszNom);
    delete pstEntrees;
}

}  // namespace

void xmlHashFreeAllowDuplicateZTA(xmlHashTablePtr pxmlTable, xmlHashDeallocator pfnLibere) {
    if (pxmlTable == nullptr) return;
    STLiberation stLiberation{pfnLibere};
    // Each list is freed during the scan; the table then frees its keys.
    xmlHashScanFull(pxmlTable,
                    [](void* pPayload, void* pContexte, const xmlChar* pszNom, const xmlChar*, const xmlChar*) {
                        LibereEntrees(pPayload, pszNom, pContexte);
                    },
                    &stLiberation);
    xmlHashFree(pxmlTable, nullptr);
}
