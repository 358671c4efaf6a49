// The virtual machine's data service "VMData" (proxy 1 of component 0,
// plain query): the application's project elements and the files it holds.
// The service is not reference counted: modules never release it.
//
// Used by position: each operation sits at exactly its slot (counted from
// 0); the VMDataReservedN fillers keep the positions and are never called.
// The file request's slot (7) is chosen here.
#pragma once
#include <cstddef>
#include <cstdint>

class CKVBuffer;
class CXError;

class IBlocTraduction;
class INQContextExtended;

// The file request of slot 7: a packed 156-byte little-endian record; every
// field not named is 0. The compiled-element request of windows (IVM 336)
// has the same layout and reads some fields under the second names below.
#pragma pack(push, 1)
struct STVMDataRequeteFichier {
    uint64_t nTaille = 156;              // 0: size of the record
    const wchar_t* pszElement = nullptr; // 8: name of a project element, or null
    union {                              // 16: file name, or null
        const wchar_t* pszFichier = nullptr;
        const wchar_t* pszNomAlternatif; // element request: the alternative element name, or null
    };
    int32_t nTypeElement = 0;            // 24: 0 none, 22 and 27 web-service descriptions, 24 schemas;
                                         //     element request: 2 window, 8 internal window
    CKVBuffer* pclSortie = nullptr;      // 28: receives the file's bytes (the compiled element)
    union {
        int32_t nTailleChemin = 0;       // 36: 2048 when pszChemin is given for a path, else 0
        int32_t nDrapeauxRequete;        //     element request: the request flags (4 ordinary)
    };
    void* pContexte = nullptr;           // 40: the caller's context, passed through
    union {
        uint8_t abyReserve48[8] = {};    // 48
        uint64_t nHandleElement;         //     element request, out: the element's code handle
    };
    union {
        wchar_t* pszChemin = nullptr;    // 56: 261 wide characters receiving the path found, or null;
        wchar_t* pszNomPhysique;         //     element request, out: 258 wide characters, the physical name
    };
    INQContextExtended* piContexteNQ = nullptr;  // 64: element request, out: the element's data context
    uint8_t abyReserve72[8] = {};        // 72
    int32_t nLangueDemandee = 0;         // 80: element request: the language asked (language flag only)
    int32_t nLangueRendue = 0;           // 84: element request, out: the language of the element given
    uint8_t abyReserve88[8] = {};        // 88
    const void* pstInfoRessource = nullptr;  // 96: element request: the resource it comes from, or null
    uint8_t abyReserve104[16] = {};      // 104
    uint64_t nContexteParent = 0;        // 120: element request: the parent window machine's context value
    uint8_t abyReserve128[4] = {};       // 128
    int32_t nMoinsUn = -1;               // 132: -1
    IBlocTraduction* piBlocTraduction = nullptr;  // 136: element request, out: the translation block
    uint8_t abyReserve144[12] = {};      // 144
};
#pragma pack(pop)
static_assert(offsetof(STVMDataRequeteFichier, pszElement) == 8);
static_assert(offsetof(STVMDataRequeteFichier, pszFichier) == 16);
static_assert(offsetof(STVMDataRequeteFichier, pszNomAlternatif) == 16);
static_assert(offsetof(STVMDataRequeteFichier, nTypeElement) == 24);
static_assert(offsetof(STVMDataRequeteFichier, pclSortie) == 28);
static_assert(offsetof(STVMDataRequeteFichier, nTailleChemin) == 36);
static_assert(offsetof(STVMDataRequeteFichier, nDrapeauxRequete) == 36);
static_assert(offsetof(STVMDataRequeteFichier, pContexte) == 40);
static_assert(offsetof(STVMDataRequeteFichier, nHandleElement) == 48);
static_assert(offsetof(STVMDataRequeteFichier, pszChemin) == 56);
static_assert(offsetof(STVMDataRequeteFichier, pszNomPhysique) == 56);
static_assert(offsetof(STVMDataRequeteFichier, piContexteNQ) == 64);
static_assert(offsetof(STVMDataRequeteFichier, nLangueDemandee) == 80);
static_assert(offsetof(STVMDataRequeteFichier, nLangueRendue) == 84);
static_assert(offsetof(STVMDataRequeteFichier, pstInfoRessource) == 96);
static_assert(offsetof(STVMDataRequeteFichier, nContexteParent) == 120);
static_assert(offsetof(STVMDataRequeteFichier, nMoinsUn) == 132);
static_assert(offsetof(STVMDataRequeteFichier, piBlocTraduction) == 136);
static_assert(sizeof(STVMDataRequeteFichier) == 156);

// Room of the path buffer of a file request, in wide characters.
constexpr int kVMDATA_TAILLE_CHEMIN = 261;

class IVMData {
public:
    virtual void VMDataReserved0() {}
    virtual void VMDataReserved1() {}
    virtual void VMDataReserved2() {}
    virtual void VMDataReserved3() {}
    virtual void VMDataReserved4() {}
    virtual void VMDataReserved5() {}
    // 6: the element type of a project element, 0 when there is none.
    virtual int nGetTypeElement(const wchar_t* pszElement) { return 0; }
    // 7: a file held for the application: null on success with the bytes in
    // the record's output buffer (and the path found written, bounded, into
    // its path buffer); on failure an error object owned by the service,
    // valid until the next request on the same thread.
    virtual CXError* pclChargeFichier(STVMDataRequeteFichier* pstRequete) = 0;

protected:
    ~IVMData() = default;
};
