// A JSON visitor that hands a derived class each scalar value and each
// array of a parsed answer under a dotted name: a member "start" holding an
// object whose member is "dateTime" arrives as "start.dateTime". Objects are
// walked by the visitor itself; array elements are not visited (a derived
// class that wants them walks them in _vSetTableauFromJSON).
#pragma once
#include <cstddef>
#include <cstring>
#include <string>

#include "base/abi/IJSON.h"
#include "base/strings/kldstr.h"

class CAny;

class CVisiteurJSONSetPropriete : public IVisiteurJSON {
public:
    // Objects nested deeper than this are passed over: every level of a
    // walk is a nested call, and answers are outside data.
    static constexpr int nPROFONDEUR_MAX = 200;

    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny& clValeur) override;
    int veVisiteObjet(IObjetJSON& clObjet) override;
    int veVisiteMembre(const CNomStandard& clNom, IElementJSON& clValeur) override;
    int veVisiteTableau(ITableauJSON& clTableau) override;
    int veVisiteElement(IElementJSON& clElement) override;
    virtual ~CVisiteurJSONSetPropriete() = default;

    // Whether a value is a plain text (the language's Unicode text, not null):
    // the only kind of value the derived classes take.
    static bool s_bEstTexte(const CAny& clValeur);
    // The text of a text value (empty for any other), up to its first zero
    // character; it shares the value's buffer when the text has no zero.
    static CXYString<wchar_t> s_sTexte(const CAny& clValeur);
    // Whether a name this visitor hands over (it holds no zero character) is
    // the literal: lengths first, then the characters compared at the
    // literal's constant size, inline rather than a call per name.
    template <size_t N>
    static bool s_bNomEst(const CXYString<wchar_t>& sNom, const wchar_t (&pszNom)[N]) {
        return sNom.nGetLength() == static_cast<int>(N - 1) &&
               std::memcmp(sNom.pszGet(), pszNom, (N - 1) * sizeof(wchar_t)) == 0;
    }

    // Lets this visitor (and those it makes for nested arrays) move the
    // texts it takes out of the values it visits, leaving them empty texts:
    // set by
    // a walker that owns the tree alone and drops what it walked once the
    // walk is done. A text taken over keeps the value's buffer and its count
    // rather than adding one that the tree's release takes back at once.
    void PrendTextes(bool bPrend) { m_bPrendTextes = bPrend; }
    bool bPrendTextes() const { return m_bPrendTextes; }

protected:
    // The text of a value as s_sTexte answers it, moved out of the value
    // when PrendTextes is set.
    CXYString<wchar_t> _sTexte(CAny& clValeur) const;

    virtual void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) = 0;
    virtual void _vSetTableauFromJSON(const CXYString<wchar_t>&, ITableauJSON&) {}

private:
    // The name of a value or an array: "path.member", or the member alone.
    // Built in one buffer kept from value to value (rewritten in place
    // unless the derived class kept the previous name).
    const CXYString<wchar_t>& _sNomComplet();
    // Runs a walk of an object's members (or an element's own walk) with
    // the path extended by the current member name, then restores both.
    template <class F>
    int _eDescend(F fnParcours);

    bool m_bPrendTextes = false;
    // The dotted path of the object being walked; its room is kept from one
    // descent to the next (cut back, never released, on the way up).
    std::wstring m_sChemin;
    // The current member's name, in the tree being walked (which outlives
    // the visit of the member's value).
    const wchar_t* m_pszMembre = nullptr;
    int m_nMembre = 0;
    CXYString<wchar_t> m_sNom;
    // Whether the name's buffer starts with the current path and a dot (set
    // when it is built so, cleared by any change of the path).
    bool m_bNomAvecChemin = false;
    int m_nProfondeur = 0;
};
