/*
 * Stores language settings as optional records, each paired with a plain structure of raw text
 * pointers for readers. A setter copies the record first, then points the structure into that
 * copy; a getter returns the structure only while its record exists. Efface empties the records,
 * and RemetDefauts refills them through the same setters.
 */
#include "host/services/HostInfoLangue.h"

CHostInfoLangue::CHostInfoLangue() { RemetDefauts(); }

int CHostInfoLangue::nRelease() {
    const int n = --m_nReferences;
    if (n == 0) delete this;
    return n;
}

const wchar_t* CHostInfoLangue::pszGetPhraseDateRelative(int nIndice) {
    // An unset phrase gives null like a bad index, whereas a phrase set to an empty text gives a
    // pointer to that text.
    if (nIndice < 0 || nIndice >= NB_PHRASE_DATE_RELATIVE || !m_aPhrases[nIndice]) return nullptr;
    return m_aPhrases[nIndice]->c_str();
}

void CHostInfoLangue::SetInfoDate(const CDate& v) {
    m_date = v;
    // The pointers are taken from the stored copy, not from v, which may be a temporary as in
    // RemetDefauts and would leave them dangling.
    m_stDate = {m_date->bFormatSysteme, m_date->sMasque.c_str(), m_date->sJours.c_str(), m_date->sMois.c_str()};
}

void CHostInfoLangue::SetInfoHeure(const CHeure& v) {
    m_heure = v;
    m_stHeure = {m_heure->bFormatSysteme, m_heure->sMasque.c_str(), m_heure->sAM.c_str(), m_heure->sPM.c_str()};
}

void CHostInfoLangue::SetInfoNombre(const CNombre& v) {
    m_nombre = v;
    m_stNombre.bFormatSysteme = v.bFormatSysteme;
    m_stNombre.bEspaceInsecable = v.bEspaceInsecable;
    m_stNombre.stFormat = {v.nNbDecimale, m_nombre->sSepDecimal.c_str(), m_nombre->sSepMillier.c_str(),
                           v.nOrdreNegatif};
}

void CHostInfoLangue::SetInfoMonetaire(const CMonetaire& v) {
    m_monetaire = v;
    m_stMonetaire.bFormatSysteme = v.bFormatSysteme;
    m_stMonetaire.stFormat = {v.nNbDecimale,   m_monetaire->sSepDecimal.c_str(), m_monetaire->sSepMillier.c_str(),
                              v.nOrdrePositif, v.nOrdreNegatif,                  m_monetaire->sSymbole.c_str()};
}

void CHostInfoLangue::SetInfoTailleDisque(const CTailleDisque& v) {
    m_tailleDisque = v;
    m_stTailleDisque = {v.bNomsIntegres, m_tailleDisque->sUnites.c_str()};
}

void CHostInfoLangue::SetInfoDuree(const std::wstring& sMasqueDuree) {
    m_duree = sMasqueDuree;
    // An empty mask still counts as a record, so pstGetInfoDuree returns a structure with an empty
    // text rather than null.
    m_stDuree.pszMasqueDuree = m_duree->c_str();
}

void CHostInfoLangue::SetInfoSaisie(const CSaisie& v) {
    m_saisie = v;
    m_stSaisie = {v.nAlphabet, m_saisie->sMasqueNumerique.c_str(), m_saisie->sMasqueMonetaire.c_str()};
}

void CHostInfoLangue::SetPhraseDateRelative(int nIndice, const std::wstring& sPhrase) {
    if (nIndice >= 0 && nIndice < NB_PHRASE_DATE_RELATIVE) m_aPhrases[nIndice] = sPhrase;
}

void CHostInfoLangue::EffacePhraseDateRelative(int nIndice) {
    if (nIndice >= 0 && nIndice < NB_PHRASE_DATE_RELATIVE) m_aPhrases[nIndice].reset();
}

// The structures keep their old pointers, but the getters test the records and return null.
void CHostInfoLangue::Efface() {
    m_date.reset();
    m_heure.reset();
    m_nombre.reset();
    m_monetaire.reset();
    m_tailleDisque.reset();
    m_duree.reset();
    m_saisie.reset();
    for (auto& p : m_aPhrases) p.reset();
}

void CHostInfoLangue::RemetDefauts() {
    // Needed for the relative-date phrases, which no setter below replaces.
    Efface();
    m_nVersion = 7;
    SetInfoDate({false, L"JJ/MM/AAAA", L"lundi;mardi;mercredi;jeudi;vendredi;samedi;dimanche",
                 L"janvier;f\u00e9vrier;mars;avril;mai;juin;juillet;ao\u00fbt;septembre;octobre;novembre;"
                 L"d\u00e9cembre"});
    SetInfoHeure({false, L"HH:MM:SS", L"", L""});
    SetInfoNombre({false, false, 2, L",", L" ", 1});
    SetInfoMonetaire({false, 2, L",", L" ", 3, 8, L"\u20ac"});
    SetInfoTailleDisque({false, L"octet(s);Ko;Mo;Go;To;Po"});
    SetInfoDuree(L"");
    SetInfoSaisie({1, L"999 999 999,99", L"999 999 999,99 \u20ac"});
}
