// The project's data description (the analysis) as the host gives it:
// IAnalyse, or IGlobalAnalyse (the development environment's whole
// description, which also gives logical names and value descriptions), its
// file descriptions (IFichierGenerique) and their items and keys
// (IRubriqueGenerique). The SQL module's edit-time checks ask them whether a
// file exists and what its items are.
//
// The host implements them and the module calls them by slot. No slot is
// fixed elsewhere: every operation was placed once, here ("chosen"). Items of
// a file are numbered from 0; an item's number is its identifier.
#pragma once
#include <cstdint>

class IEnumerationVM;
class ICombinaisonVM;

// An item or a key of a file description. It lives as long as its file
// description is held.
class IRubriqueGenerique {
public:
    // Key kinds (slot 5).
    static constexpr int CLE_AUCUNE = 0;
    static constexpr int CLE_UNIQUE = 1;
    static constexpr int CLE_DOUBLONS = 2;
    static constexpr int CLE_PRIMAIRE = 3;
    // Attribute bits (slot 6).
    static constexpr uint32_t ATTRIBUT_CI = 0x1;          // case ignored
    static constexpr uint32_t ATTRIBUT_AI = 0x2;          // accents ignored
    static constexpr uint32_t ATTRIBUT_PI = 0x4;          // punctuation ignored
    static constexpr uint32_t ATTRIBUT_DESCENDANT = 0x8;  // a descending key
    // Mandatory kinds (slot 10): 0 none, 1 a value is required.
    static constexpr int OBLIGATOIRE_AUCUN = 0;
    static constexpr int OBLIGATOIRE_VALEUR = 1;

    // 0 (chosen): the name.
    virtual const wchar_t* vpszGetNom() = 0;
    // 1-4 (chosen): the item type, the declared size, the array dimension (1
    // for a plain item), the integer and decimal digits (0 when none are
    // declared).
    virtual int vnGetType() = 0;
    virtual int vnGetTaille() = 0;
    virtual int vnGetDimension() = 0;
    virtual void vGetChiffres(int* pnEntiers, int* pnDecimales) = 0;
    // 5 (chosen): the key kind (CLE_...).
    virtual int vnGetGenreCle() = 0;
    // 6 (chosen): the attribute bits (ATTRIBUT_...).
    virtual uint32_t vdwGetAttributs() = 0;
    // 7 (chosen): whether the entry is a composite key.
    virtual bool vbCleComposee() = 0;
    // 8, 9 (chosen): the number of components of a key entry (0 for an
    // item) and the identifier of component i (-1 out of range).
    virtual int vnGetNbComposante() = 0;
    virtual int vnGetComposante(int nIndice) = 0;
    // 10 (chosen): the mandatory kind (OBLIGATOIRE_...).
    virtual int vnGetObligatoire() = 0;
    // 11 (chosen): the availability test: true when the item is not
    // available in the current configuration of the description.
    virtual bool vbIndisponible() = 0;
    // 12 (chosen): whether the item is marked obsolete.
    virtual bool vbObsolete() = 0;
    // 13 (chosen): the second write restriction: the entry cannot be
    // written (it holds no value of its own).
    virtual bool vbLectureSeule() = 0;
    // 14 (chosen): the third write restriction: element nIndice (from 1;
    // -1 for the whole item) cannot be written.
    virtual bool vbEcritureInterdite(int nIndice) = 0;
    // 15 (chosen): whether the entry is a full-text index.
    virtual bool vbIndexTexte() = 0;

protected:
    ~IRubriqueGenerique() = default;
};

// The description of one file of the analysis. Counted.
class IFichierGenerique {
public:
    // 0, 1 (chosen): takes and gives back a reference (the last destroys the
    // description); each returns the count.
    virtual uint32_t vdwAddRef() = 0;
    virtual uint32_t vdwRelease() = 0;
    // 2 (chosen): the file's name.
    virtual const wchar_t* vpszGetNom() = 0;
    // 3 (chosen): whether the file is marked obsolete in the analysis.
    virtual bool vbObsolete() = 0;
    // 4-6 (chosen): the number of items (keys of their own and full-text
    // indexes count as items), item i (null out of range) and the item of
    // that name ignoring case (null when none).
    virtual int vnGetNbRubrique() = 0;
    virtual IRubriqueGenerique* vpiGetRubrique(int nRubrique) = 0;
    virtual IRubriqueGenerique* vpiGetRubriqueParNom(const wchar_t* pszNom) = 0;
    // 7 (chosen): the identifier of the item of that name, -1 when none.
    virtual int vnGetIdRubrique(const wchar_t* pszNom) = 0;
    // 8, 9 (chosen): the number of keys (full-text indexes included) and
    // key i (null out of range).
    virtual int vnGetNbCle() = 0;
    virtual IRubriqueGenerique* vpiGetCle(int nCle) = 0;
    // 10 (chosen): the full-text index of that name, null when none.
    virtual IRubriqueGenerique* vpiGetIndexTexte(const wchar_t* pszNom) = 0;

protected:
    ~IFichierGenerique() = default;
};

// A project's data description.
class IAnalyse {
public:
    // 0 (chosen): the description of the file of that name (ignoring case)
    // with a reference for the caller, null when the analysis has none.
    virtual IFichierGenerique* vpiGetFichier(const wchar_t* pszNom) = 0;
    // 1 (chosen): whether the analysis describes a file of that name.
    virtual bool vbFichierExiste(const wchar_t* pszNom) = 0;

protected:
    ~IAnalyse() = default;
};

// The development environment's data description.
class IGlobalAnalyse {
public:
    // Size of the caller's buffer of slot 4, terminator included.
    static constexpr int TAILLE_NOM = 257;

    // 0, 1 (chosen): as IAnalyse's.
    virtual IFichierGenerique* vpiGetFichier(const wchar_t* pszNom) = 0;
    virtual bool vbFichierExiste(const wchar_t* pszNom) = 0;
    // 2, 3 (chosen): the enumeration and combination descriptions of an
    // item of a file, null when it has none.
    virtual IEnumerationVM* vpiGetEnumeration(const wchar_t* pszFichier, const wchar_t* pszRubrique) = 0;
    virtual ICombinaisonVM* vpiGetCombinaison(const wchar_t* pszFichier, const wchar_t* pszRubrique) = 0;
    // 4 (chosen): the logical name of a table, written into the caller's
    // buffer of TAILLE_NOM characters; false with the buffer emptied when
    // the description knows no such table.
    virtual bool vbGetNomLogique(const wchar_t* pszNom, wchar_t* pszResultat) = 0;

protected:
    ~IGlobalAnalyse() = default;
};
