// The engine's description of a data file or data source
// (INQDataSourceDescription; proxy 74 "NQDataSourceDescription" of component
// 7, interface version 0x130001, and what the context's position 261 gives
// for a declared file; a table description hands one out, ITableDesc slot
// 7): a table of operations used by position. The positions the
// transactions module calls (8, 9, 21, 84, 85) are fixed; the questions the
// SQL module's check of a stand-alone expression asks (its name and its
// items) had no place fixed elsewhere and were placed once, here, at 0-7 and
// 10-14, like the setters at 86-89; each is marked "(chosen)". The fillers
// between keep the positions and are never called. Items are numbered from
// 0; an item number out of range answers 0, null or an empty text.
#pragma once
#include <cstdint>

class IEnumerationVM;
class INQItemDescription;
class ICombinaisonVM;

#define KV_NQDSD_R(n) virtual void NQDataSourceDescriptionReserved##n() {}

class INQDataSourceDescription {
public:
    // The exclusion marks of an item (slot 4): entries of the source that a
    // column reference may not name.
    static constexpr uint32_t EXCLUSION_CLE = 0x1;          // a key of its own: no value of its own
    static constexpr uint32_t EXCLUSION_INDEX_TEXTE = 0x2;  // a full-text index

    // 0 (chosen): the source's name (its table's name).
    virtual const wchar_t* vpszGetNom() { return L""; }
    // 1 (chosen): the number of items.
    virtual int vnGetNbRubrique() { return 0; }
    // 2 (chosen): the name of item i.
    virtual const wchar_t* vpszGetNomRubrique(int /*nRubrique*/) { return L""; }
    // 3 (chosen): the number of the item of that name (ignoring case), -1
    // when none.
    virtual int vnGetRubrique(const wchar_t* /*pszNom*/) { return -1; }
    // 4 (chosen): the exclusion marks of item i (EXCLUSION_...).
    virtual uint32_t vdwGetExclusion(int /*nRubrique*/) { return 0; }
    // 5-7 (chosen): the item type, the declared size and the array
    // dimension (1 for a plain item) of item i.
    virtual int vnGetTypeRubrique(int /*nRubrique*/) { return 0; }
    virtual int vnGetTailleRubrique(int /*nRubrique*/) { return 0; }
    virtual int vnGetDimensionRubrique(int /*nRubrique*/) { return 0; }
    // 8: takes a reference.
    virtual void vAddRef() {}
    // 9: gives back the caller's reference.
    virtual void vRelease() = 0;
    // 10, 11 (chosen): the integer and decimal digits of item i (0 when the
    // source keeps none).
    virtual int vnGetPartieEntiere(int /*nRubrique*/) { return 0; }
    virtual int vnGetPartieDecimale(int /*nRubrique*/) { return 0; }
    // 12, 13 (chosen): the enumeration (type 42) and combination (type 43)
    // descriptions of item i, null when it has none; they live as long as
    // the source.
    virtual IEnumerationVM* vpiGetEnumeration(int /*nRubrique*/) { return nullptr; }
    virtual ICombinaisonVM* vpiGetCombinaison(int /*nRubrique*/) { return nullptr; }
    // 14 (chosen): the Unicode locale (collation) text of item i, empty when
    // it has none.
    virtual const wchar_t* vpszGetLocaleUnicode(int /*nRubrique*/) { return L""; }
    // The file's character set
    // 15 (chosen): the character set of the file's texts (101 Unicode), 0
    // when the source gives none.
    virtual int vnGetJeuCaracteres() { return 0; }
    // 16 (chosen): the data-source kind: 61 a data file, 57 a query, 55
    // and 59 sources whose browse item is not kept; 0 when none.
    static constexpr int SOURCE_FICHIER = 61, SOURCE_REQUETE = 57;
    virtual int vnGetTypeSource() { return 0; }
    // 17, 18 (chosen): the number of key items and the item number of key
    // item i (in the description's order; -1 out of range).
    virtual int vnGetNbRubriqueCle() { return 0; }
    virtual int vnGetRubriqueCle(int /*nCle*/) { return -1; }
    // 19 (chosen): the description of item i (INQItemDescription, slots
    // 10-21), one reference for the caller (given back through its slot 9);
    // null out of range.
    virtual INQItemDescription* vpiGetDescriptionRubrique(int /*nRubrique*/) { return nullptr; }
    // 20
    KV_NQDSD_R(20)
    // 21: the file's identifier text (its first 16 characters are its GUID).
    virtual const wchar_t* vpszGetIdentifiant() = 0;
    // ---- Composite keys ----
    // 22, 23 (chosen): the number of composite keys of the file and the
    // name of key i (from 0; empty out of range), in declaration order;
    // each is described by the context's 735 under that name.
    virtual int vnGetNbCleComposee() { return 0; }
    virtual const wchar_t* vpszGetCleComposee(int /*nCle*/) { return L""; }
    // 24-83
    KV_NQDSD_R(24) KV_NQDSD_R(25) KV_NQDSD_R(26) KV_NQDSD_R(27)
    KV_NQDSD_R(28) KV_NQDSD_R(29) KV_NQDSD_R(30) KV_NQDSD_R(31) KV_NQDSD_R(32) KV_NQDSD_R(33)
    KV_NQDSD_R(34) KV_NQDSD_R(35) KV_NQDSD_R(36) KV_NQDSD_R(37) KV_NQDSD_R(38) KV_NQDSD_R(39)
    KV_NQDSD_R(40) KV_NQDSD_R(41)
    // 42: the described file's name (its logical and physical name); 43, 44
    // reserved; 45: a setting of the file (the ODBC catalogue gives 55; the
    // meaning is the engine's, the stand-in keeps it).
    virtual bool vbSetNom(const wchar_t* /*pszNom*/) { return false; }
    KV_NQDSD_R(43) KV_NQDSD_R(44)
    virtual bool vbSetReglage45(int /*nValeur*/) { return false; }
    KV_NQDSD_R(46) KV_NQDSD_R(47) KV_NQDSD_R(48) KV_NQDSD_R(49) KV_NQDSD_R(50) KV_NQDSD_R(51)
    KV_NQDSD_R(52) KV_NQDSD_R(53) KV_NQDSD_R(54) KV_NQDSD_R(55) KV_NQDSD_R(56) KV_NQDSD_R(57)
    KV_NQDSD_R(58) KV_NQDSD_R(59) KV_NQDSD_R(60) KV_NQDSD_R(61) KV_NQDSD_R(62) KV_NQDSD_R(63)
    KV_NQDSD_R(64) KV_NQDSD_R(65) KV_NQDSD_R(66) KV_NQDSD_R(67) KV_NQDSD_R(68) KV_NQDSD_R(69)
    KV_NQDSD_R(70) KV_NQDSD_R(71) KV_NQDSD_R(72) KV_NQDSD_R(73) KV_NQDSD_R(74) KV_NQDSD_R(75)
    KV_NQDSD_R(76) KV_NQDSD_R(77) KV_NQDSD_R(78) KV_NQDSD_R(79) KV_NQDSD_R(80) KV_NQDSD_R(81)
    KV_NQDSD_R(82) KV_NQDSD_R(83)
    // 84: a description option the transactions set to 1 on their files.
    virtual bool vbSetOption84(int nValeur) = 0;
    // 85: the file's extension (empty when the description gives none).
    virtual const wchar_t* vpszGetExtension() = 0;
    // 86-89 (chosen): the logical name, the physical name, the directory and
    // the extension of the described file.
    virtual bool vbSetNomLogique(const wchar_t* /*pszNom*/) { return false; }
    virtual bool vbSetNomPhysique(const wchar_t* /*pszNom*/) { return false; }
    virtual bool vbSetRepertoire(const wchar_t* /*pszRepertoire*/) { return false; }
    virtual bool vbSetExtension(const wchar_t* /*pszExtension*/) { return false; }
    // 90, 91 (chosen, after 89): the four file settings a module passes
    // after the name of a file it describes (the groupware: 1, 31, 31, 31;
    // their meaning is the engine's), and the file's extended-information
    // text (the AS/400 access provider's). False when refused.
    virtual bool vbSetReglagesFichier(int /*n1*/, int /*n2*/, int /*n3*/, int /*n4*/) { return false; }
    virtual bool vbSetInfoEtendue(const wchar_t* /*pszInfo*/) { return false; }
    // 92, 93 (placed by this system, after 91): the number of items of entry
    // i when it is a key or a full-text index (0 for an item), and the entry
    // number of its item c (from 0; -1 out of range). The SQL module finds
    // the full-text index that MATCH names by its items through them.
    virtual int vnGetNbComposante(int /*nRubrique*/) { return 0; }
    virtual int vnGetComposante(int /*nRubrique*/, int /*nComposante*/) { return -1; }
    // 94: the kind of data file described: 1 an in-memory data file of the
    // context (the ODBC catalogue's tables), which the table manager's 32
    // opens and whose records live as long as the table manager; 0 a data
    // file on disk (the default).
    static constexpr int GENRE_MEMOIRE = 1;
    virtual bool vbSetGenre(int /*nGenre*/) { return false; }

protected:
    ~INQDataSourceDescription() = default;
};

#undef KV_NQDSD_R
