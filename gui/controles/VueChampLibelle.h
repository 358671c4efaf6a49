// The view of the static text: its displayed text (formatted by the display
// mask of a formatted static text) and its drawing through the caption frame
// of its style, with the font shrunk to fit when the control adapts it, or
// as a graphic string (inline colours, shapes, images, links) when the text
// holds the escape character.
#pragma once

#include "base/strings/Tstring.h"
#include "gui/champ/VueChamp_QT.h"

class CChampLibelle;
class CInfoDessin;

class CVueChampLibelle : public CVueChamp_QT {
public:
    explicit CVueChampLibelle(CChamp* pclChamp);

    bool vbAffichageQT() override { return false; }
    // The caption frame is drawn with the client area (the static text has
    // no non-client part of its own).
    void vDessinNonClient(const CInfoDessin&) override {}
    // A graphic string alone, or the text through the caption frame with
    // the control's temporary text colour.
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    // The control's text, or, for a formatted static text with a display
    // mask, that text formatted: a numeric mask shows "0" for a text that is
    // not a number (unless empty-if-zero), the application's error text of
    // kind 1 stays as it is, and with empty-if-zero a text that is null for
    // the input type shows nothing. Valid until the next call.
    const wchar_t* _pszGetTexteAffiche();

    // Whether a text read as a value is null for an input type: empty text
    // for plain text, zero for numbers and durations, empty (or, with the
    // time, only zeros) for dates and times.
    static bool sbTexteEstNullPourType(const wchar_t* pszTexte, int eTypeSaisie, bool bDateEtHeure);

private:
    CChampLibelle* _pclGetLibelle() const;
    void _FormateValeur(CChampLibelle& clLibelle, const wchar_t* pszTexte);
    void _DessinTexteLib(const CInfoDessin& clDessin, const wchar_t* pszTexte);
    void _DessinChaineGraph(const CInfoDessin& clDessin, const wchar_t* pszTexte);

    CTString m_sTexteFormate;  // the last formatted text
};
