// The database engine's utility object (INQUtil, handed to the SQL module
// through CSQLManager::SetNQUtil) and what it gives: the Unicode manager
// (IUnicodeManager), its localized symbols (ILocalizedSymbols) and regular
// expressions (IRegExp), the item and table descriptions the module builds
// (INQItemDescription, INQTableDescription), its collations (ICollationFactory,
// ICollator) and the stored-procedure access of a statement (ISQLStoredProc)
// with the stored functions it binds (ISQLProcedure, ISQLProcedureDescription).
//
// The engine implements them and the module calls them by slot. Fixed
// slots: INQUtil 1, 3, 4, 11, 15; Unicode manager 19-22, 24;
// ILocalizedSymbols 0, 1, 3-9, 11-13; IRegExp 1, 4, 5; ISQLProcedure and
// ISQLProcedureDescription 4. Every other operation
// was placed once, here, and is marked "(chosen)". The ...ReservedN fillers
// keep the positions and are never called.
#pragma once
#include <cstddef>
#include <cstdint>

class CAny;
class CXError;
class CHashTableBounce;
class ICopyContextInfo;
class IItemData;
class IVM;
class IResolveurKL;
class INQContextExtended;
class IUnicodeManager;
class ILocalizedSymbols;
class IRegExp;
class INQItemDescription;
class INQTableDescription;
class ICollationFactory;
class ISQLStoredProc;
template <typename T>
class CXYString;

#define KV_NQU_R(c, n) \
    virtual void c##Reserved##n() {}

class INQUtil {
public:
    // 0 (chosen): the physical size of an item type for a content of n bytes
    // and at most nChiffres digits.
    virtual uint32_t vnGetTaillePhysique(int nTypeRubrique, uint32_t nTaille, int nChiffres) = 0;
    // 1: converts a value to an item type for comparison (output, input,
    // target item type, key type of the compared column or 0, 0).
    virtual void vxConvertitPourComparaison(CAny* pclSortie, const CAny* pclValeur, int nTypeRubrique,
                                            uint16_t wTypeCle, int n) = 0;
    // 2 (chosen): the key form of a value for an item type and key type;
    // values the column treats as equal get equal keys. Mode 0: the value's
    // own key form; mode 1: the highest key form that begins with the value
    // (the upper end of the key range of a LIKE prefix), whatever the
    // value's length and the key's folding.
    virtual void vxGetFormeCle(CAny* pclSortie, const CAny* pclValeur, int nTypeRubrique, uint16_t wTypeCle,
                               int nMode) = 0;
    // 3: fills an array of item data with the copies of another array's items
    // (context copy through the copy table).
    virtual void vxCopieTabItemData(IItemData** ppiCopies, IItemData* const* ppiSources, int nNombre,
                                    CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) = 0;
    // 4: a non-zero identifier for an object of a kind (6: a record filter).
    virtual uint32_t vdwGetIdFromObject(void* pObjet, int nGenre) = 0;
    // 5 (chosen): the merged key type word of two operands.
    virtual uint16_t vwFusionneTypeCle(uint16_t wTypeCle1, uint16_t wTypeCle2) = 0;
    // 6-8 (chosen): the shared string cache: interns a wide text (the cached
    // copy with one reference), adds and drops a reference.
    virtual const wchar_t* vpszInterneTexte(const wchar_t* psz) = 0;
    virtual void vAddRefTexte(const wchar_t* psz) = 0;
    virtual void vReleaseTexte(const wchar_t* psz) = 0;
    // 9 (chosen): the language resolver, or null with the error filled.
    virtual IResolveurKL* vpiGetResolveurKL(CXError* pclErreur) = 0;
    // 10 (chosen): the virtual machine of the calling thread, or null with the
    // error filled.
    virtual IVM* vpiGetVM(CXError* pclErreur) = 0;
    // 11: the Unicode manager, or null.
    virtual IUnicodeManager* vpiGetUnicodeManager() = 0;
    // 12 (chosen): the virtual machine context that matches an engine
    // context.
    virtual void* vpGetContexteVM(INQContextExtended* piContexte) = 0;
    // 13, 14 (chosen): a new item description, a new table description (one
    // reference each, given back through their own release).
    virtual INQItemDescription* vpiCreeItemDescription() = 0;
    virtual INQTableDescription* vpiCreeTableDescription() = 0;
    // 15: gives back an identifier of slot 4.
    virtual void vRendId(uint32_t dwId) = 0;
    // 16 (chosen): the collation factory, or null when the engine has none.
    virtual ICollationFactory* vpiGetFabriqueCollation() = 0;
    // 17 (chosen): a new stored-procedure access for a statement tree, with
    // one reference for the caller (given back through its slot 1), or null.
    virtual ISQLStoredProc* vpiCreeSQLStoredProc() = 0;

protected:
    ~INQUtil() = default;
};

// A collation: compares wide texts by a locale's rules. All slots chosen.
class ICollator {
public:
    // 0: destroys the collator.
    virtual void vRelease() = 0;
    // 1: below, equal to or above 0 as the first text sorts before, with or
    // after the second; a length of -1 runs to the terminating zero.
    virtual int vnCompare(const wchar_t* psz1, int n1, const wchar_t* psz2, int n2) = 0;

protected:
    ~ICollator() = default;
};

class ICollationFactory {
public:
    // 0 (chosen): a new collator for a locale written "LANGUAGE\tTERRITORY\t"
    // ("FR\tFR\t"), or null; the three options are passed as 0, 1, 0.
    virtual ICollator* vpiCreeCollator(const wchar_t* pszLocale, int n1, int n2, int n3) = 0;

protected:
    ~ICollationFactory() = default;
};

class ISQLProcedure;
class ISQLProcedureDescription;

// The stored procedures and functions a statement tree calls. Counted. All
// slots chosen.
class ISQLStoredProc {
public:
    // 0, 1
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // 2: a copy for a statement copied into another context, holding no
    // reference yet (the copy's owner takes one).
    virtual ISQLStoredProc* vxpiCopie(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) = 0;
    // 3 (chosen): binds a stored function by its name and qualifiers (null or empty:
    // not given): true with the procedure that runs it and its description
    // (one reference each for the caller) and the index to hand the
    // procedure; false, nothing given, when the engine knows no such
    // function. An access that binds nothing answers false.
    virtual bool vbLieFonction(const wchar_t* pszBase, const wchar_t* pszProprietaire, const wchar_t* pszNom,
                               ISQLProcedure** ppiProcedure, ISQLProcedureDescription** ppiDescription,
                               int32_t* pnIndice) {
        (void)pszBase, (void)pszProprietaire, (void)pszNom, (void)ppiProcedure, (void)ppiDescription,
            (void)pnIndice;
        return false;
    }

protected:
    ~ISQLStoredProc() = default;
};

// One argument handed to a bound stored function: kind 1, a column of the
// statement (pValeur: its expression node); kind 0, a value (pValeur: its
// CAny, valid during the call).
struct STArgumentProcedure {
    int32_t nGenre;
    void* pValeur;
};
static_assert(sizeof(STArgumentProcedure) == 16, "kind, padding, pointer");
static_assert(offsetof(STArgumentProcedure, pValeur) == 8, "the pointer after the kind");

// What a bound stored function gives back. Counted. Slot 4 fixed, the
// others chosen.
class ISQLProcedureDescription {
public:
    // 0, 1 (chosen)
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // 2 (chosen): a copy for a statement copied into another context,
    // holding no reference yet.
    virtual ISQLProcedureDescription* vxpiCopie(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                                unsigned nOptions) = 0;
    KV_NQU_R(ISQLProcedureDescription, 3)
    // 4: the language type of the result.
    virtual uint16_t vwGetTypeKL() = 0;

protected:
    ~ISQLProcedureDescription() = default;
};

// A stored function bound for a statement tree. Counted. Slot 4 fixed, the
// others chosen.
class ISQLProcedure {
public:
    // 0, 1 (chosen)
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // 2 (chosen): a copy for a statement copied into another context,
    // holding no reference yet.
    virtual ISQLProcedure* vxpiCopie(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) = 0;
    KV_NQU_R(ISQLProcedure, 3)
    // 4: runs the call on the calling thread's virtual machine with the
    // index and description of the binding and nArguments arguments; the
    // result in pclResultat. Throws the engine's error when the call fails.
    virtual void vxExecute(IVM* piVM, int32_t nIndice, ISQLProcedureDescription* piDescription, int32_t nArguments,
                           const STArgumentProcedure* pArguments, CAny* pclResultat) = 0;

protected:
    ~ISQLProcedure() = default;
};

// The engine's text services.
class IUnicodeManager {
public:
    // 0 (chosen): folds a wide text in place for case-insensitive comparison.
    virtual void vPlieTexte(wchar_t* psz) = 0;
    // 1-18
    KV_NQU_R(UnicodeManager, 1) KV_NQU_R(UnicodeManager, 2) KV_NQU_R(UnicodeManager, 3)
    KV_NQU_R(UnicodeManager, 4) KV_NQU_R(UnicodeManager, 5) KV_NQU_R(UnicodeManager, 6)
    KV_NQU_R(UnicodeManager, 7) KV_NQU_R(UnicodeManager, 8) KV_NQU_R(UnicodeManager, 9)
    KV_NQU_R(UnicodeManager, 10) KV_NQU_R(UnicodeManager, 11) KV_NQU_R(UnicodeManager, 12)
    KV_NQU_R(UnicodeManager, 13) KV_NQU_R(UnicodeManager, 14) KV_NQU_R(UnicodeManager, 15)
    KV_NQU_R(UnicodeManager, 16) KV_NQU_R(UnicodeManager, 17) KV_NQU_R(UnicodeManager, 18)
    // 19: the symbols of a language or territory identifier (second argument
    // 0), with a reference for the caller, or null.
    virtual ILocalizedSymbols* piGetSymbolesLangue(uint32_t nIdLangue, int n) = 0;
    // 20: the same for a locale identifier.
    virtual ILocalizedSymbols* piGetSymbolesLocale(uint32_t nLCID, int n) = 0;
    // 21: the identifier of an 8-bit language name in a code page, 0 when
    // unknown.
    virtual uint32_t nGetIdLangue(const char* pszNom, uint32_t nCodePage) = 0;
    // 22: the identifier of an 8-bit territory name, 0 when unknown.
    virtual uint32_t nGetIdTerritoire(const char* pszNom) = 0;
    // 23
    KV_NQU_R(UnicodeManager, 23)
    // 24: a new regular expression (argument 0), or null.
    virtual IRegExp* piCreeRegExp(int n) = 0;

protected:
    ~IUnicodeManager() = default;
};

// The names and separators of a language. Counted (0 adds a reference, 1
// gives one back). Texts are written into the caller's string.
class ILocalizedSymbols {
public:
    // Case of a name: 0 upper, 1 lower, 2 initial capital.
    enum eSYMBOL_CASE : int32_t { eCASE_MAJUSCULE = 0, eCASE_MINUSCULE = 1, eCASE_INITIALE = 2 };
    // Spelled-out kind: 0 none, 1 TH, 3 SP, 5 SPTH or THSP (9 also passed).
    enum eNUMBER_FORMAT : int32_t { eNUMBER_AUCUN = 0, eNUMBER_TH = 1, eNUMBER_SP = 3, eNUMBER_SPTH = 5 };

    // 0, 1
    virtual uint32_t dwAddRef() = 0;
    virtual uint32_t dwRelease() = 0;
    // 2
    KV_NQU_R(LocalizedSymbols, 2)
    // 3: a day name (1 Sunday to 7 Saturday).
    virtual void vGetNomJour(CXYString<wchar_t>* psSortie, unsigned nJour, int bAbrege, eSYMBOL_CASE eCasse) = 0;
    // 4: a month name (1 to 12).
    virtual void vGetNomMois(CXYString<wchar_t>* psSortie, unsigned nMois, int bAbrege, eSYMBOL_CASE eCasse) = 0;
    // 5: the era name.
    virtual void vGetNomEre(CXYString<wchar_t>* psSortie, int bAbrege, eSYMBOL_CASE eCasse) = 0;
    // 6: the width of abbreviated and of full day names, and a flag that is
    // 0 when the names need Unicode text.
    virtual void vGetLargeursJours(int* pnAbrege, int* pnComplet, int* pbAnsi) = 0;
    // 7: the same for month names.
    virtual void vGetLargeursMois(int* pnAbrege, int* pnComplet, int* pbAnsi) = 0;
    // 8: the ISO currency code.
    virtual void vGetCodeISODevise(CXYString<wchar_t>* psSortie) = 0;
    // 9: the local currency symbol.
    virtual void vGetSymboleDevise(CXYString<wchar_t>* psSortie) = 0;
    // 10
    KV_NQU_R(LocalizedSymbols, 10)
    // 11: the decimal separator.
    virtual void vGetSeparateurDecimal(CXYString<wchar_t>* psSortie) = 0;
    // 12: the group separator.
    virtual void vGetSeparateurMilliers(CXYString<wchar_t>* psSortie) = 0;
    // 13: a number spelled out or as an ordinal.
    virtual void vGetNombreEnLettres(CXYString<wchar_t>* psSortie, int nValeur, eNUMBER_FORMAT eFormat,
                                     eSYMBOL_CASE eCasse) = 0;

protected:
    ~ILocalizedSymbols() = default;
};

// A regular expression of the engine's syntax.
class IRegExp {
public:
    // 0
    KV_NQU_R(RegExp, 0)
    // 1: gives back the caller's reference.
    virtual void vRelease() = 0;
    // 2-3
    KV_NQU_R(RegExp, 2) KV_NQU_R(RegExp, 3)
    // 4: non-zero when a wide text matches (second argument 0); negative
    // (chosen) when the engine could not tell (its matcher gave up).
    virtual int vnCorrespond(const wchar_t* pszTexte, int n) = 0;
    // 5: compiles a wide pattern (flags 1 ignore case, 2 and 4 further
    // options); non-zero when it compiled, else zero with the error filled
    // when one is given.
    virtual int vnCompile(const wchar_t* pszMotif, unsigned nFlags, CXError* pclErreur) = 0;

protected:
    ~IRegExp() = default;
};

// An item description the module fills (a column or an index of a DDL
// statement, an item of a memory access). Order chosen once.
class INQItemDescription {
public:
    // 0 (chosen)
    virtual void vRelease() = 0;
    // 1-4 (chosen): the name, the item type, the size, the default value.
    virtual void vSetNom(const wchar_t* pszNom) = 0;
    virtual void vSetType(int nTypeRubrique) = 0;
    virtual void vSetTaille(uint32_t nTaille) = 0;
    virtual void vSetValeurDefaut(const CAny* pclValeur) = 0;
    // 5 (chosen): a numbered property (PROPRIETE_... below) of the item, or
    // of component nComposante of an index (from 1; -1: all components).
    virtual void vSetPropriete(int /*nPropriete*/, const CAny* /*pclValeur*/, int /*nComposante*/) {}
    // 6 (chosen): the components of an index, item names joined by "+".
    virtual void vSetComposantes(const wchar_t* /*pszListe*/) {}
    // 7 (chosen): whether a key property is set.
    virtual bool vbEstCle() { return false; }

    // The engine's own item descriptions (proxy 75 "NQItemDescription",
    // version 0x1B0001, that the transactions module asks the library shop
    // for and hands to the context's position 258): operations at the
    // engine's fixed positions. 8 takes a reference, 9 gives it back.
    virtual void vAddRefDescription() {}
    virtual void vReleaseDescription() {}
    // 10-21 (chosen): what a table built from a file reads of an item.
    // 10, 11: the name and the engine's item type (_eHITEMTYPE: 1 and 28
    // automatic identifiers, 2 and 29 texts, 24 date-time, 25 duration, 27
    // boolean, 32 enumeration, 33 combination ...; 0 when none).
    virtual const wchar_t* vpszGetNomRubrique() { return L""; }
    virtual int vnGetTypeRubrique() { return 0; }
    // 12: the caption (empty when none); 13: the declared size; 14: the
    // element count of an array item (1 for a plain item).
    virtual const wchar_t* vpszGetLibelle() { return L""; }
    virtual int vnGetTailleRubrique() { return 0; }
    virtual int vnGetNbElement() { return 1; }
    // 15, 16: the integer digits and decimals of a number.
    virtual int vnGetPartieEntiere() { return 0; }
    virtual int vnGetPartieDecimale() { return 0; }
    // 17: the item's order number in its file (from 0; -1 when none).
    virtual int vnGetNumeroOrdre() { return -1; }
    // 18: a composite key; 19: an item the application may not write.
    virtual bool vbEstCleComposee() { return false; }
    virtual bool vbLectureSeule() { return false; }
    // 20: the language kind of an enumerated item (135 for an enumeration,
    // 136 for a combination), 0 for the others.
    virtual int vnGetGenreEnumere() { return 0; }
    virtual void ItemDescriptionReserved21() {}
    virtual void ItemDescriptionReserved22() {}
    virtual void ItemDescriptionReserved23() {}
    virtual void ItemDescriptionReserved24() {}
    virtual void ItemDescriptionReserved25() {}
    virtual void ItemDescriptionReserved26() {}
    virtual void ItemDescriptionReserved27() {}
    virtual void ItemDescriptionReserved28() {}
    // 29, 30 and 33: the key tests of the ODBC catalogue (the primary key,
    // the statistics): whether the item is a unique key of its own, whether
    // it is a key of its own (unique or with duplicates), and whether its
    // key sorts ascending (n 1).
    virtual bool vbEstCleUnique() { return false; }
    virtual bool vbEstCleSimple() { return false; }
    virtual void ItemDescriptionReserved31() {}
    virtual void ItemDescriptionReserved32() {}
    virtual bool vbCleCroissante(int /*n*/) { return false; }
    virtual void ItemDescriptionReserved34() {}
    virtual void ItemDescriptionReserved35() {}
    virtual void ItemDescriptionReserved36() {}
    virtual void ItemDescriptionReserved37() {}
    virtual void ItemDescriptionReserved38() {}
    virtual void ItemDescriptionReserved39() {}
    virtual void ItemDescriptionReserved40() {}
    virtual void ItemDescriptionReserved41() {}
    // 42, 43: the item's name and type (_eHITEMTYPE: 1 automatic
    // identifier, 2 8-bit text, 5 4-byte integer, 19 8-byte integer, 27
    // boolean, 29 Unicode text).
    virtual bool vbSetNomRubrique(const wchar_t* /*pszNom*/) { return false; }
    virtual bool vbSetTypeRubrique(int /*nType*/) { return false; }
    virtual void ItemDescriptionReserved44() {}
    // 45: the size of a text item.
    virtual bool vbSetTailleRubrique(int /*nTaille*/) { return false; }
    // 46: no default value (NULL) for element nIndice (-1: every element).
    virtual bool vbSetValeurNulle(int /*nIndice*/) { return false; }
    virtual void ItemDescriptionReserved47() {}
    virtual void ItemDescriptionReserved48() {}
    virtual void ItemDescriptionReserved49() {}
    virtual void ItemDescriptionReserved50() {}
    // 51: the key kind (1: a key with duplicates).
    virtual bool vbSetTypeCle(int /*nTypeCle*/) { return false; }
    virtual void ItemDescriptionReserved52() {}
    virtual void ItemDescriptionReserved53() {}
    virtual void ItemDescriptionReserved54() {}
    virtual void ItemDescriptionReserved55() {}
    virtual void ItemDescriptionReserved56() {}
    virtual void ItemDescriptionReserved57() {}
    virtual void ItemDescriptionReserved58() {}
    virtual void ItemDescriptionReserved59() {}
    virtual void ItemDescriptionReserved60() {}
    virtual void ItemDescriptionReserved61() {}
    virtual void ItemDescriptionReserved62() {}
    virtual void ItemDescriptionReserved63() {}
    virtual void ItemDescriptionReserved64() {}
    virtual void ItemDescriptionReserved65() {}
    virtual void ItemDescriptionReserved66() {}
    virtual void ItemDescriptionReserved67() {}
    virtual void ItemDescriptionReserved68() {}
    virtual void ItemDescriptionReserved69() {}
    virtual void ItemDescriptionReserved70() {}
    virtual void ItemDescriptionReserved71() {}
    virtual void ItemDescriptionReserved72() {}
    virtual void ItemDescriptionReserved73() {}
    virtual void ItemDescriptionReserved74() {}
    virtual void ItemDescriptionReserved75() {}
    virtual void ItemDescriptionReserved76() {}
    virtual void ItemDescriptionReserved77() {}
    virtual void ItemDescriptionReserved78() {}
    virtual void ItemDescriptionReserved79() {}
    virtual void ItemDescriptionReserved80() {}
    // 81: the item's option text.
    virtual bool vbSetOptions(const wchar_t* /*pszOptions*/) { return false; }
    // 82 and 84 (chosen, after the engine's positions): the integer digits
    // and decimals of a number (item type 31); a default given as the SQL
    // text of an expression, for component nComposante (-1: all). The engine
    // evaluates the text, and reports a refusal when the item is added to a
    // table description.
    virtual void vSetChiffres(int /*nEntiers*/, int /*nDecimales*/) {}
    // 83: the item's identifier text (the ODBC catalogue's columns: 32
    // upper-case hexadecimal digits).
    virtual bool vbSetIdentifiant(const wchar_t* /*pszIdentifiant*/) { return false; }
    virtual void vSetDefautExpression(const wchar_t* /*pszTexte*/, int /*nFlagsParser*/, int /*nComposante*/) {}
    // 85: the description back to a new one (the ODBC catalogue passes 0,
    // 0 before each column it describes with the same object).
    virtual bool vbReinitialise(int /*n1*/, int /*n2*/) { return false; }
    // 86, 87 (chosen, after 85): what a module that describes its own data
    // files gives an item beyond 42-51: a default value as bytes of the
    // item's type (nTaille -1: the type's own size; a boolean as one byte),
    // and an extended-information text the engine keeps with the item (the
    // AS/400 access provider's). Each false when refused.
    virtual bool vbSetValeurDefautOctets(const void* /*pValeur*/, int /*nTaille*/) { return false; }
    virtual bool vbSetInfoEtendue(const wchar_t* /*pszInfo*/) { return false; }
    // 88, 89 (chosen, after 87: 83 and 85 are the catalogue's): a column
    // computed from the SQL text of an expression (the parser's flags word,
    // 1 when persisted; the engine evaluates the text, as for 84), and the
    // components of a composite key (item names joined by "+"; the item is
    // then the key; false when refused).
    virtual void vSetDefinitionTexte(const wchar_t* /*pszTexte*/, int /*nFlagsParser*/, int /*bPersiste*/) {}
    virtual bool vbSetComposantesCle(const wchar_t* /*pszListe*/) { return false; }

    // The key kinds of position 51.
    static constexpr int TYPE_CLE_AUCUNE = 0;
    static constexpr int TYPE_CLE_DOUBLONS = 1;
    static constexpr int TYPE_CLE_UNIQUE = 2;      // (chosen)
    static constexpr int TYPE_CLE_IDENTIFIANT = 3; // (chosen): the file's identifier, a unique key

    // The numbered properties (integers 0 or 1 unless said).
    static constexpr int PROPRIETE_NON_NULL = 1;
    static constexpr int PROPRIETE_CLE_UNIQUE = 2;
    static constexpr int PROPRIETE_CLE_PRIMAIRE = 3;
    static constexpr int PROPRIETE_CLE_DOUBLONS = 4;
    // The four option properties of an index component, in the order the
    // module sets them: ascending, then the three folding switches (case,
    // punctuation, accents ignored: options bits 0x80, 0x40, 0x20).
    static constexpr int PROPRIETE_COMPOSANTE_ASCENDANTE = 5;
    static constexpr int PROPRIETE_COMPOSANTE_CI = 6;
    static constexpr int PROPRIETE_COMPOSANTE_PI = 7;
    static constexpr int PROPRIETE_COMPOSANTE_AI = 8;
    static constexpr int PROPRIETE_LIBELLE = 9;     // text
    static constexpr int PROPRIETE_COLLATION = 10;  // text
    static constexpr int PROPRIETE_DEFAUT_NULL = 92;

protected:
    ~INQItemDescription() = default;
};

// A table description the module fills (DUAL, EXPLAIN, CREATE TABLE).
// Order chosen once.
class INQTableDescription {
public:
    // 0 (chosen)
    virtual void vRelease() = 0;
    // 1-3 (chosen): the name, the file name, the kind.
    virtual void vSetNom(const wchar_t* pszNom) = 0;
    virtual void vSetNomFichier(const wchar_t* pszNomFichier) = 0;
    virtual void vSetGenre(int nGenre) = 0;
    // 4 (chosen): adds an item; false when refused, with the error filled.
    virtual bool vbAjouteRubrique(INQItemDescription* piRubrique, CXError* pclErreur) = 0;
    // 5 (chosen): completes the description (argument 0).
    virtual bool vbTermine(int n) = 0;
    // 6-11 (chosen): the changes of a modifiable copy (ALTER TABLE, DROP
    // INDEX); each false when refused, with the error filled. The option of
    // a drop is passed as the statement gives it; nTaille and nDecimales
    // as declared; pszCollation null when the statement gives none; a NULL
    // value drops the default.
    virtual bool vbSupprimeRubrique(const wchar_t* /*pszNom*/, int /*nOption*/, CXError* /*pclErreur*/) { return false; }
    virtual bool vbSupprimeIndex(const wchar_t* /*pszNom*/, int /*nOption*/, CXError* /*pclErreur*/) { return false; }
    virtual bool vbChangeType(const wchar_t* /*pszNom*/, int /*nType*/, int /*nTaille*/, int /*nDecimales*/,
                              const wchar_t* /*pszCollation*/, CXError* /*pclErreur*/) {
        return false;
    }
    virtual bool vbSetDefaut(const wchar_t* /*pszNom*/, const CAny* /*pclValeur*/, CXError* /*pclErreur*/) { return false; }
    virtual bool vbSetDefautExpression(const wchar_t* /*pszNom*/, const wchar_t* /*pszTexte*/, int /*nFlags*/,
                                       CXError* /*pclErreur*/) {
        return false;
    }
    virtual bool vbRenommeRubrique(const wchar_t* /*pszAncien*/, const wchar_t* /*pszNouveau*/, CXError* /*pclErreur*/) {
        return false;
    }

protected:
    ~INQTableDescription() = default;
};

#undef KV_NQU_R
