// CTStringArray: a growable list of owned wide strings (each element a
// CTString allocated with new and deleted by the member that removes it),
// and the walk over the pieces of a separated text.
#pragma once
#include "base/containers/Tableau.h"
#include "base/strings/Tstring.h"

template <typename C>
class ITemplateVisiteurPourTouteChaine {
public:
    // Non-zero to go on, 0 to stop.
    virtual int vbVisite(long nIndice, const C* pDebut, int nLongueur) = 0;

protected:
    ~ITemplateVisiteurPourTouteChaine() = default;
};

// Visits each piece of text cut at sep, in order. Returns 1 for a null text,
// 0 when the visitor stopped before the last piece, else the visitor's
// result for the last piece. A null or empty separator would never advance:
// it is refused (0, nothing visited).
template <typename C>
int __STRG_bPourTouteChaineSepareePar(const C* pszTexte, const C* pszSep, ITemplateVisiteurPourTouteChaine<C>& v);

template <>
int __STRG_bPourTouteChaineSepareePar<wchar_t>(const wchar_t* pszTexte, const wchar_t* pszSep,
                                               ITemplateVisiteurPourTouteChaine<wchar_t>& v);

class CTStringArray : public CTTableau<CTString*> {
public:
    CTStringArray() : CTTableau<CTString*>(20, 30) {}
    ~CTStringArray() override;

    using CTTableau<CTString*>::xInitialise;

    virtual int xAjoute(const CTString* s);
    virtual int xAjoute(const wchar_t* s);
    virtual void xAjoute(const CTTableau<CTString*>& autre);
    virtual bool xInsere(const CTString* s, int i);
    virtual bool xInsere(const wchar_t* s, int i);
    virtual void SetAt(const CTString* s, int i);
    virtual void SetAt(const wchar_t* s, int i);
    virtual void Supprime(int i);
    virtual void SupprimeTout();
    virtual CTString* operator[](int i) const;
    virtual int nRecherche(const wchar_t* s, int bExact, int nDebut) const;
    virtual void TrieCroisssant();
    virtual void TrieCroisssantI();
    virtual void TrieDecroisssant();
    virtual bool bFusion(CTString* pOut, const wchar_t* pszSep) const;
    virtual void Decoupe(const CTString& texte, const wchar_t* pszSep);
    virtual void Decoupe(const wchar_t* pszTexte, const wchar_t* pszSep);
    virtual void xInitialise(const wchar_t* s, int n);
    virtual int vxAjoute(const wchar_t* s, long n);
    virtual void SupprimeDernier(int n);

    int xAjouteRecupere(CTString* s);
    int xAjoutePrintf(const wchar_t* pszFormat, ...);
    unsigned int xAjouteFormatMessageWin(const wchar_t* pszFormat, ...);

    static bool g_bTrieCroissantI(CTString* pOut, const wchar_t* pszTexte, const wchar_t* pszSep);

private:
    int _xAjoutePtr(CTString* p);
};
