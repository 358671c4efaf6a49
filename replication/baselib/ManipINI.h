// An INI-style text file held in memory, section by section (CManipINI):
// values are read, sections added and keys added or changed without touching
// the file, which is never written back. The universal replication loads the
// settings file the host names, adds its connection keys to the copy and
// hands the copy to the database engine (ParametreExecutionMemoire.h).
//
// Text rules of bCharge: the file is decoded by its byte-order mark, else as
// UTF-8 when valid, else in code page 1252. Lines end with CR LF, a lone LF
// or a lone CR alike. Each line loses its leading and trailing spaces (U+0020
// only); empty lines and lines starting with ";" or "//" are skipped. "[" at
// the start opens a section named by the rest of the line less one final
// "]" (not trimmed). Other lines holding "=" are keys of the open section:
// key before the first "=", value after it, both trimmed of white space
// (iswspace); the first occurrence of a key (ignoring case) wins. Lines
// without "=" and keys before any section are ignored. A repeated section
// header opens a second section of that name (never merged). Nothing is
// quoted or escaped.
#pragma once

#include "base/containers/Tableau.h"
#include "base/strings/Tstring.h"

// One entry of a section: key and value as read.
struct _stINIElem {
    CTString sCle;
    CTString sValeur;
};

// One section: its name as read and its entries in insertion order; no two
// keys equal ignoring case.
class CSectionINI {
public:
    explicit CSectionINI(const wchar_t* pszNom);
    CSectionINI(const CSectionINI&) = delete;
    CSectionINI& operator=(const CSectionINI&) = delete;
    virtual ~CSectionINI();

    const wchar_t* pszGetNom() const { return m_sNom.pszGet(); }
    int nGetNbCle() const { return m_tabElem.nGetNbElement(); }
    // Entry nIndice, null outside [0, nGetNbCle()).
    const _stINIElem* pstGetElem(int nIndice) const;

    // Nothing when the key exists (ignoring case): the old value stays.
    void AjouteCle(const wchar_t* pszCle, const wchar_t* pszValeur);
    // Sets the value, appending the key when absent.
    void ModifieCle(const wchar_t* pszCle, const wchar_t* pszValeur);
    bool bCleExiste(const wchar_t* pszCle) const;
    // The value (owned by the section), or pszDefaut (may be null) when the
    // key is missing; an empty value gives "".
    const wchar_t* pszLitValeur(const wchar_t* pszCle, const wchar_t* pszDefaut) const;
    // The value as a decimal integer (wcstol, cut to 32 bits), nDefaut when
    // missing or when the stored text is exactly "XX".
    int nLitValeur(const wchar_t* pszCle, int nDefaut) const;
    // Same as nLitValeur (the integer as read, not reduced to 0 or 1).
    int bLitValeur(const wchar_t* pszCle, int nDefaut) const;

private:
    _stINIElem* _pstCherche(const wchar_t* pszCle) const;

    CTString m_sNom;
    CTTableau<_stINIElem*> m_tabElem;  // owned
};

class CManipINI {
public:
    // The path is copied; nothing is loaded (bCharge).
    explicit CManipINI(const wchar_t* pszChemin);
    CManipINI(const CManipINI&) = delete;
    CManipINI& operator=(const CManipINI&) = delete;
    virtual ~CManipINI();

    // Drops every section, then reads the file at the path. True when the
    // file does not exist (empty document) or was read; false, empty
    // document, when its text could not be loaded.
    bool bCharge();
    // The same rules over a text already in memory (the loader's second
    // half; always true).
    bool bChargeTexte(const wchar_t* pszTexte, long nLongueur);

    // Readers search the sections first to last, writers last to first; the
    // current section (last found or added) is tried first by both and
    // decides between two sections of one name.
    const wchar_t* pszLitValeur(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut);
    int nLitValeur(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut);
    int bLitValeur(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut);
    // Appends an empty section unless one of that name exists; either
    // becomes the current section.
    void AjouteSection(const wchar_t* pszNom);
    // Nothing when the section is missing or the key exists.
    void AjouteCle(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur);
    // Nothing when the section is missing; appends the key when absent.
    void ModifieCle(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur);
    bool bCleExiste(const wchar_t* pszSection, const wchar_t* pszCle);

    const wchar_t* pszGetChemin() const { return m_sChemin.pszGet(); }
    int nGetNbSection() const { return m_tabSection.nGetNbElement(); }
    // Section nIndice in file order, null outside [0, nGetNbSection()).
    CSectionINI* pclGetSection(int nIndice) const;

protected:
    void _VideSections();
    // The section of that name (ignoring case): the current one when it
    // matches, else searched first to last (bDepuisFin false) or last to
    // first; the one found becomes current. Null when missing (the current
    // section then stays).
    CSectionINI* _pclCherche(const wchar_t* pszNom, bool bDepuisFin);

    CTString m_sChemin;
    CTTableau<CSectionINI*> m_tabSection;  // owned, in file or insertion order
    CSectionINI* m_pclCourante = nullptr;  // not owned
};
