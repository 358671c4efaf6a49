// The JSON writers. CGenerateurBaseJSON builds the 8-bit text (plain ASCII:
// string characters outside 32..127 are escaped) in one of three layouts:
// compact (the default: a blank after every opening bracket and comma and
// before every closing bracket), minified (no blanks) and formatted (one item
// per line, CR LF line ends, one tab per level). CGenerateurDirectJSON is
// driven call by call through IGenerateurJSON; the element writer (a visitor
// of the tree) writes a whole tree.
//
// Numbers are always written with '.' whatever the process locale, reals in
// their shortest form that reads back to the same value; NaN and infinities,
// which JSON cannot carry, are written null.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/abi/IGenerateurJSON.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/kldstr.h"
#include "xml/json/ElementJSON.h"

class CAny;
class CXError;

// Message numbers of the module for the JSON parts.
constexpr unsigned int kXML_ERR_JSON_INVALIDE = 40129;     // the text is not a JSON document
constexpr unsigned int kXML_ERR_JSON_TYPE = 40130;         // %s: the type that cannot be written

class CGenerateurBaseJSON {
public:
    explicit CGenerateurBaseJSON(CXError* pclErreur) : m_pclErreur(pclErreur) {}
    ~CGenerateurBaseJSON();
    CGenerateurBaseJSON(const CGenerateurBaseJSON&) = delete;
    CGenerateurBaseJSON& operator=(const CGenerateurBaseJSON&) = delete;

    // Begins an array element, or the start of a member.
    void _AjouteElement();
    // Begins a member of nLongueur characters (-1: up to the terminator).
    void _AjouteMembre(const wchar_t* pszNom, int nLongueur);
    // Open / close an object (cOuvre '{') or an array ('['). The opening
    // answers the former first flag, which the closing restores.
    uint32_t _nOuvre(char cOuvre);
    void _Ferme(char cFerme, uint32_t nPremier);
    // Writes a wide text as a string (nLongueur -1: up to the terminator),
    // followed by ':' for a member's name. False when the text could not
    // grow (it is then as before the call).
    bool _bAjouteChaine(const wchar_t* psz, int nLongueur, bool bDeuxPoints = false);
    // The 8-bit form, for Base64 texts.
    bool _bAjouteChaine8(const char* psz, int nLongueur);
    // Writes a language value; false when its type cannot be written
    // (message 40130 in the error object, the text as before).
    bool _bAjouteValeur(const CAny* pclValeur);
    bool _bAjouteEntier(int64_t n);
    bool _bAjouteEntierNonSigne(uint64_t n);
    // A real: its shortest text that reads back to the same value; NaN and
    // infinities as null.
    bool _bAjouteReel(double d);
    bool _bAjouteReel4(float f);

    void _ActiveMiseEnForme() { m_bMiseEnForme = 1; }
    void _ActiveMinification() { m_bMinification = 1; }
    // The text written so far.
    const CXYString<char>& _sGetTexte() const;
    CXError* _pclGetErreur() const { return m_pclErreur; }

protected:
    // The text is built in a plain buffer (most appends are a few bytes)
    // and copied into m_sTexte when it is asked for.
    bool _bAjoute(const char* psz, int nLongueur) {
        const auto n = static_cast<size_t>(nLongueur);
        if (nLongueur > 0 && n <= m_nCapacite - m_nTaille) {
            std::memcpy(m_pTampon + m_nTaille, psz, n);
            m_nTaille += n;
            m_bTexteAJour = false;
            return true;
        }
        return _bAjouteLent(psz, nLongueur);
    }
    bool _bAjouteLent(const char* psz, int nLongueur);
    bool _bAjoute(const CXYString<char>& s) { return _bAjoute(s.pszGet(), s.nGetLength()); }
    int _nGetLongueur() const { return static_cast<int>(m_nTaille); }
    void _Tronque(int nLongueur) {
        if (nLongueur >= 0 && static_cast<size_t>(nLongueur) < m_nTaille) {
            m_nTaille = static_cast<size_t>(nLongueur);
            m_bTexteAJour = false;
        }
    }
    void _ReconstruitIndentation();

    CXError* m_pclErreur;
    char* m_pTampon = nullptr;
    size_t m_nTaille = 0;
    size_t m_nCapacite = 0;
    mutable CXYString<char> m_sTexte;
    mutable bool m_bTexteAJour = true;
    uint32_t m_bPremier = 0;
    uint32_t m_bLigneEnAttente = 0;
    uint32_t m_bMiseEnForme = 0;
    uint32_t m_bMinification = 0;
    int32_t m_nNiveau = 0;
    CXYString<char> m_sIndentation;
};

class CGenerateurDirectJSON final : public CGenerateurBaseJSON, public CAddRefRelease, public IGenerateurJSON {
public:
    explicit CGenerateurDirectJSON(CXError* pclErreur) : CGenerateurBaseJSON(pclErreur) {}
    ~CGenerateurDirectJSON() override = default;

    int vnGetVersionIGenerateurJSON() override { return 4; }
    void vAddRef() override { AddRef(); }
    void vRelease() override { Release(); }
    bool vbGenereValeur(const CAny* pclValeur) override;
    uint32_t vPreGenereObjet() override { return _nOuvre('{'); }
    void vGenereMembre(const CXYString<wchar_t>& sNom) override { _AjouteMembre(sNom.pszGet(), sNom.nGetLength()); }
    void vGenereMembre(const wchar_t* pszNom) override { _AjouteMembre(pszNom, -1); }
    void vPostGenereObjet(uint32_t nPremier) override { _Ferme('}', nPremier); }
    uint32_t vPreGenereTableau() override { return _nOuvre('['); }
    void vGenereElement() override { _AjouteElement(); }
    void vPostGenereTableau(uint32_t nPremier) override { _Ferme(']', nPremier); }
    CXYString<char> vcszGetJSON() override { return _sGetTexte(); }
    CXError* vpclGetErreur() override { return m_pclErreur; }
    bool vbGenereValeurChaine(const wchar_t* pszTexte) override;
    bool vbGenereValeurEntier(int n) override { return _bValeurEntier(n); }
    bool vbGenereValeurEntier(unsigned int n) override { return _bValeurEntierNonSigne(n); }
    bool vbGenereValeurEntier(long n) override { return _bValeurEntier(n); }
    bool vbGenereValeurEntier(unsigned long n) override { return _bValeurEntierNonSigne(n); }
    void vActiveMiseEnForme() override { _ActiveMiseEnForme(); }
    void vActiveMinification() override { _ActiveMinification(); }

private:
    bool _bValeurEntier(int64_t n) {
        m_bLigneEnAttente = 0;
        return _bAjouteEntier(n);
    }
    bool _bValeurEntierNonSigne(uint64_t n) {
        m_bLigneEnAttente = 0;
        return _bAjouteEntierNonSigne(n);
    }
};

// The element writer: writes a whole tree. Its visits write one node each
// (an opening bracket, a member's name, an element's separator, a value);
// the writer's own walk, which keeps its open objects and arrays on a stack
// of its own rather than on the call stack, closes each container after its
// last child, so trees thousands of levels deep are written as well.
class CGenerateurElementJSON final : public CVisiteurJSON, public CGenerateurBaseJSON {
public:
    CGenerateurElementJSON(CXError* pclErreur, bool bMiseEnForme) : CGenerateurBaseJSON(pclErreur) {
        if (bMiseEnForme) _ActiveMiseEnForme();
    }

    // Writes the element: 1 when all is written, 3 when a value could not be
    // (the walk stops there).
    int eEcrit(CElementJSON& clElement);

    int veVisiteValeur(CAny* pclValeur) override { return _bAjouteValeur(pclValeur) ? 1 : 3; }
    int veVisiteObjet(CObjetJSON& clObjet) override;
    int veVisiteMembre(CMembreJSON& clMembre) override;
    int veVisiteTableau(CTableauJSON& clTableau) override;
    int veVisiteElement(CElementJSON& clElement) override;

private:
    struct STOuvert {
        CObjetJSON* pclObjet;
        CTableauJSON* pclTableau;
        int nSuivant;
        uint32_t nPremier;
    };
    // Visits the node of one element; the code of the visit.
    int _eVisite(CElementJSON& clElement);

    std::vector<STOuvert> m_tabOuverts;
};
