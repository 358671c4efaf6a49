// The database engine's descriptions as the SQL module reads them: a table
// description (ITableDesc), an item or key (IItem), the item of a data
// access (IItemData), a link between tables (ILink), the database
// description (INQDatabaseDesc), the collator of a column (ILocale) and the
// full-text search object (IOpFullText).
//
// The engine implements them and the module calls them by slot. The slots
// the callers rely on are fixed; the operations whose place is free were
// placed once, here, and are marked "(chosen)". The ...ReservedN fillers keep
// the positions and are never called.
#pragma once
#include <cstdint>

#include "base/abi/IDataAccess.h"

class INAItemDescription;
class INQDataSourceDescription;
class INQTableDescription;
class IItem;
class INQDatabaseDesc;
class ILocale;
class CTableHints;

#define KV_DESC_R(c, n) \
    virtual void c##Reserved##n() {}

// A description of a file or data source.
class ITableDesc {
public:
    // 0
    KV_DESC_R(TableDesc, 0)
    // 1: gives back the caller's reference.
    virtual void vRelease() = 0;
    // 2: the item or key of that name, null when none.
    virtual IItem* piGetItem(const wchar_t* pszNom) = 0;
    // 3: the key of an index, null when none.
    virtual IItem* piGetCle(int nIndice) = 0;
    // 4
    KV_DESC_R(TableDesc, 4)
    // 5: the number of keys.
    virtual int nGetNbCle() = 0;
    // 6
    KV_DESC_R(TableDesc, 6)
    // 7: the data source description.
    virtual INQDataSourceDescription* piGetDataSourceDescription() = 0;
    // 8: the database description.
    virtual INQDatabaseDesc* piGetDatabaseDesc() = 0;
    // 9 (chosen): a modifiable copy of the description (argument 0), owned
    // by the caller (released through its slot 0); null when refused.
    virtual INQTableDescription* vpiCopieModifiable(int /*n*/) { return nullptr; }

protected:
    ~ITableDesc() = default;
};

// The database description a table description belongs to.
class INQDatabaseDesc {
public:
#define KV_DB_R10(d)                                                                                          \
    KV_DESC_R(DatabaseDesc, d##0) KV_DESC_R(DatabaseDesc, d##1) KV_DESC_R(DatabaseDesc, d##2)               \
        KV_DESC_R(DatabaseDesc, d##3) KV_DESC_R(DatabaseDesc, d##4) KV_DESC_R(DatabaseDesc, d##5)           \
            KV_DESC_R(DatabaseDesc, d##6) KV_DESC_R(DatabaseDesc, d##7) KV_DESC_R(DatabaseDesc, d##8)       \
                KV_DESC_R(DatabaseDesc, d##9)
    // 0-50
    KV_DESC_R(DatabaseDesc, 0) KV_DESC_R(DatabaseDesc, 1) KV_DESC_R(DatabaseDesc, 2) KV_DESC_R(DatabaseDesc, 3)
    KV_DESC_R(DatabaseDesc, 4) KV_DESC_R(DatabaseDesc, 5) KV_DESC_R(DatabaseDesc, 6) KV_DESC_R(DatabaseDesc, 7)
    KV_DESC_R(DatabaseDesc, 8) KV_DESC_R(DatabaseDesc, 9) KV_DB_R10(1) KV_DB_R10(2) KV_DB_R10(3) KV_DB_R10(4)
    KV_DESC_R(DatabaseDesc, 50)
    // 51: whether a DISTINCT of one column of one table may be read
    // sequentially.
    virtual bool vbParcoursSequentielDistinct() = 0;
    // 52-68
    KV_DESC_R(DatabaseDesc, 52) KV_DESC_R(DatabaseDesc, 53) KV_DESC_R(DatabaseDesc, 54)
    KV_DESC_R(DatabaseDesc, 55) KV_DESC_R(DatabaseDesc, 56) KV_DESC_R(DatabaseDesc, 57)
    KV_DESC_R(DatabaseDesc, 58) KV_DESC_R(DatabaseDesc, 59) KV_DESC_R(DatabaseDesc, 60)
    KV_DESC_R(DatabaseDesc, 61) KV_DESC_R(DatabaseDesc, 62) KV_DESC_R(DatabaseDesc, 63)
    KV_DESC_R(DatabaseDesc, 64) KV_DESC_R(DatabaseDesc, 65) KV_DESC_R(DatabaseDesc, 66)
    KV_DESC_R(DatabaseDesc, 67) KV_DESC_R(DatabaseDesc, 68)
    // 69: whether fixed-size texts are stored with trailing spaces.
    virtual bool vbTexteFixeAvecEspaces() = 0;
#undef KV_DB_R10

protected:
    ~INQDatabaseDesc() = default;
};

// An item or a key of a table description.
class IItem {
public:
    // 0-1
    KV_DESC_R(Item, 0) KV_DESC_R(Item, 1)
    // 2: the item type.
    virtual int nGetTypeRubrique() = 0;
    // 3-4
    KV_DESC_R(Item, 3) KV_DESC_R(Item, 4)
    // 5: the number of components (1 for a simple item).
    virtual int nGetNbComposante() = 0;
    // 6: component i.
    virtual IItem* piGetComposante(int nIndice) = 0;
    // 7: the item's name.
    virtual const wchar_t* pszGetNom() = 0;
    // 8: the name a component is compared by.
    virtual const wchar_t* pszGetNomComposante() = 0;
    // 9: whether the key is composite.
    virtual bool bComposee() = 0;
    // 10: the flags (0x400 descending, 0x4000 unique key).
    virtual uint32_t dwGetFlags() = 0;
    // 11: the flags of a component (-1: the item itself).
    virtual uint32_t dwGetFlagsComposante(int nIndice) = 0;
    // 12
    KV_DESC_R(Item, 12)
    // 13: the item's description.
    virtual INAItemDescription* piGetDescription() = 0;
    // 14: the language type.
    virtual int nGetTypeKL() = 0;
    // 15-17
    KV_DESC_R(Item, 15) KV_DESC_R(Item, 16) KV_DESC_R(Item, 17)
    // 18: the collation name.
    virtual const wchar_t* pszGetNomCollation() = 0;
    // 19: the collation settings (0: none).
    virtual uint32_t dwGetCollation() = 0;
    // 20: the name of this sort item as compared with a key component.
    virtual const wchar_t* pszGetNomPourComposante(IItem* piComposante) = 0;
    // 21: the second name compared on both sides.
    virtual const wchar_t* pszGetNomCompare() = 0;
    // 22-25
    KV_DESC_R(Item, 22) KV_DESC_R(Item, 23) KV_DESC_R(Item, 24) KV_DESC_R(Item, 25)
    // 26: whether the item is a key (an item that is the whole of a key is).
    virtual bool bEstCle() { return false; }
    // 27 (chosen): the key's number in its table description (ITableDesc
    // slot 3), -1 for an item that is no key.
    virtual int nGetNumeroCle() { return -1; }

protected:
    ~IItem() = default;
};

// The engine's description of an item as an item or key answers it (IItem
// slot 13).
class INAItemDescription {
public:
    // 0-9
    KV_DESC_R(NAItemDescription, 0) KV_DESC_R(NAItemDescription, 1) KV_DESC_R(NAItemDescription, 2)
    KV_DESC_R(NAItemDescription, 3) KV_DESC_R(NAItemDescription, 4) KV_DESC_R(NAItemDescription, 5)
    KV_DESC_R(NAItemDescription, 6) KV_DESC_R(NAItemDescription, 7) KV_DESC_R(NAItemDescription, 8)
    KV_DESC_R(NAItemDescription, 9)
    // 10: the item's size (index -1: the whole item).
    virtual int nGetTaille(int nIndice) = 0;
    // 11-22
    KV_DESC_R(NAItemDescription, 11) KV_DESC_R(NAItemDescription, 12) KV_DESC_R(NAItemDescription, 13)
    KV_DESC_R(NAItemDescription, 14) KV_DESC_R(NAItemDescription, 15) KV_DESC_R(NAItemDescription, 16)
    KV_DESC_R(NAItemDescription, 17) KV_DESC_R(NAItemDescription, 18) KV_DESC_R(NAItemDescription, 19)
    KV_DESC_R(NAItemDescription, 20) KV_DESC_R(NAItemDescription, 21) KV_DESC_R(NAItemDescription, 22)
    // 23: a key to prefer over another of the same estimated records (the
    // stand-in answers for its unique keys).
    virtual bool vbClePreferee() { return false; }

protected:
    ~INAItemDescription() = default;
};

// The collator of a column or statement (the Unicode comparer of an item):
// comparisons answer -1, 0, 1, or 2 on failure. Slot 8 is fixed; the others
// were placed once, here.
class ILocale {
public:
    // 0 (chosen)
    virtual int nCompareTexte(const wchar_t* psz1, const wchar_t* psz2) = 0;
    // 1 (chosen)
    virtual int nCompareCle(const void* pCle1, uint32_t nTaille1, const void* pCle2, uint32_t nTaille2) = 0;
    // 2 (chosen)
    virtual uint32_t dwHashCle(const void* pCle, uint32_t nTaille) = 0;
    // 3 (chosen)
    virtual uint32_t dwHashTexte(const wchar_t* psz) = 0;
    // 4 (chosen): upper case in place.
    virtual void vMajuscule(wchar_t* psz) = 0;
    // 5 (chosen): lower case in place.
    virtual void vMinuscule(wchar_t* psz) = 0;
    // 6-7
    KV_DESC_R(Locale, 6) KV_DESC_R(Locale, 7)
    // 8: compares two UTF-16 texts, their lengths in 16-bit units.
    virtual int nCompareUTF16(const uint16_t* pw1, uint32_t nLongueur1, const uint16_t* pw2, uint32_t nLongueur2) = 0;

protected:
    ~ILocale() = default;
};

// One item of a data access.
class IItemData {
public:
    // 0: the item's description.
    virtual IItem* piGetItem() = 0;
    // 1: the owning data access.
    virtual IDataAccess* piGetDataAccess() = 0;
    // 2: the key form of a value (the stored format).
    virtual void vxConvertitCle(CAny* pclSortie, const CAny* pclValeur, unsigned nMode) = 0;
    // 3: the key type word, 0 when the item is no key.
    virtual int nGetTypeCle() = 0;
    // 4 (chosen): sets the value at an index.
    virtual bool bSetValeur(int nIndice, const CAny* pclValeur) = 0;
    // 5 (chosen): copies the value of another item.
    virtual void vxCopieDe(IItemData* piSource) = 0;
    // 6 (chosen): the default value.
    virtual void vGetValeurDefaut(CAny* pclValeur) = 0;
    // 7 (chosen): the key handle.
    virtual void* hGetCle() = 0;
    // 8: reading the table through this item costs more than through
    // another of the same estimated records.
    virtual bool vbLectureCouteuse() { return false; }
    // 9: the name.
    virtual const wchar_t* pszGetNom() = 0;
    // 10: the current record's value (index -1: the whole item; option 0 or
    // 0x20).
    virtual bool bGetValeur(CAny* pclValeur, int nIndice, unsigned nOption) = 0;
    // 11: called after slot 10 with the same index; its answer is the
    // engine's own and callers do not use it.
    virtual int vnApresLecture(int nIndice) = 0;
    // 12 (chosen): the item's handle for the virtual machine.
    virtual void* hGetHandleVM() = 0;
    // 13 (chosen): the copy for a context copy.
    virtual IItemData* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) = 0;
    // 14 (chosen): whether the item can be walked by its key.
    virtual bool bParcourable() = 0;
    // 15
    KV_DESC_R(ItemData, 15)
    // 16: the collator (Unicode comparer).
    virtual ILocale* piGetCollateur() = 0;
    // 17 (ours): compares the key form of the current record's value for an
    // item type and key type word (INQUtil slot 2, mode 0, of the value slot
    // 10 reads) with the nTaille bytes of a key form, byte by byte and then
    // the shorter first, reading the value from the record as the engine
    // holds it: *pnOrdre -1, 0 or 1, or 2 for a NULL value. False, *pnOrdre
    // untouched, when the item cannot tell that way (the caller then reads
    // the value and makes its form).
    virtual bool vbCompareFormeCle(int* /*pnOrdre*/, const void* /*pForme*/, uint32_t /*nTaille*/,
                                   int /*nTypeRubrique*/, uint16_t /*wTypeCle*/) {
        return false;
    }

protected:
    ~IItemData() = default;
};

// A link between an item of one table and an item of another.
class ILink : public ILinkE {
public:
    // 0: gives back the caller's reference.
    virtual void vRelease() = 0;
    // 1: the source table.
    virtual const wchar_t* pszGetTableSource() = 0;
    // 2: the source item (the first key name).
    virtual const wchar_t* pszGetRubriqueSource() = 0;
    // 3: the linked item (the second key name).
    virtual const wchar_t* pszGetRubriqueLiee() = 0;
    // 4-7: the cardinalities, minimum and maximum of each side.
    virtual int nGetCardinaliteMin1() = 0;
    virtual int nGetCardinaliteMax1() = 0;
    virtual int nGetCardinaliteMin2() = 0;
    virtual int nGetCardinaliteMax2() = 0;

protected:
    ~ILink() = default;
};

// The full-text search object of a data access, in its fixed order.
class IOpFullText {
public:
    // 0: the relevance of the current record.
    virtual double vdGetPertinence() = 0;
    // 1, 2
    virtual void vRelease() = 0;
    virtual void vAddRef() = 0;
    // 3: the search's name.
    virtual const wchar_t* vpszGetNom() = 0;
    // 4: the copy for a context copy.
    virtual IOpFullText* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) = 0;
    // 5 (chosen): the search's own estimate of the records it finds under
    // the statement's index hints (may be null); -1 when it has none.
    virtual int64_t vllGetNbEnrEstime(CTableHints* /*pclHints*/) { return -1; }

protected:
    ~IOpFullText() = default;
};

#undef KV_DESC_R
