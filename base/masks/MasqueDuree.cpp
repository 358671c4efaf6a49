#include "base/masks/MasqueDuree.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "base/abi/IInfoLangue.h"
#include "base/dates/DureeBase.h"
#include "base/masks/detail/OutilsMasque.h"

const wchar_t* const CMasqueDuree::ms_cpszMasqueDefaut = L"+2J j HH h MM m SS s CC";

CMasqueDuree* CMasque::pclGetNewMasqueDuree(const wchar_t* pszMasque, const wchar_t* pszFormatStockage) {
    return new CMasqueDuree(pszMasque, pszFormatStockage);
}

using masque_detail::bEgalAsciiI;
using masque_detail::MS_HEURE;
using masque_detail::MS_MINUTE;
using masque_detail::MS_SECONDE;

namespace {

// Units shown at most without a number in the mask, and in input mode.
constexpr int NB_UNITE_DEFAUT = 5;

const wchar_t* const s_pszDureeProjet = L"DureeProjetMask";
const wchar_t* const s_pszDureeDatePicker = L"UseDatePickerDurationMask";

// One zone of a mask: its type, and for a literal its character.
struct STZone {
    int eType;
    wchar_t cLitteral;
};

// The zone at psz (not at the terminator); returns the position after it.
// Zones are tried in the order of the mask language: days, HH, H, MM, M,
// SS, S, CCC, 00C, CC, then a backslash pair, then a literal.
const wchar_t* pszZoneSuivante(const wchar_t* psz, STZone* pst) {
    struct STMotif {
        const wchar_t* psz;
        int eType;
    };
    static const STMotif s_tabMotif[] = {
        {L"J", CMasqueDuree::ePARTIE_JOUR},      {L"D", CMasqueDuree::ePARTIE_JOUR},
        {L"HH", CMasqueDuree::ePARTIE_HEURE2},   {L"H", CMasqueDuree::ePARTIE_HEURE},
        {L"MM", CMasqueDuree::ePARTIE_MINUTE2},  {L"M", CMasqueDuree::ePARTIE_MINUTE},
        {L"SS", CMasqueDuree::ePARTIE_SECONDE2}, {L"S", CMasqueDuree::ePARTIE_SECONDE},
        {L"CCC", CMasqueDuree::ePARTIE_MILLI3},  {L"00C", CMasqueDuree::ePARTIE_MILLI},
        {L"CC", CMasqueDuree::ePARTIE_CENTIEME},
    };
    for (const STMotif& m : s_tabMotif) {
        const size_t n = std::wcslen(m.psz);
        if (std::wcsncmp(psz, m.psz, n) == 0) {
            pst->eType = m.eType;
            pst->cLitteral = 0;
            return psz + n;
        }
    }
    pst->eType = CMasqueDuree::ePARTIE_LITTERAL;
    if (psz[0] == L'\\' && psz[1] != 0) {
        pst->cLitteral = psz[1];
        return psz + 2;
    }
    pst->cLitteral = psz[0];
    return psz + 1;
}

// Skips the optional "+" and the number of units shown at most; *pnLimite
// receives the number, or 0 without one.
const wchar_t* pszLitLimite(const wchar_t* psz, int* pnLimite) {
    if (*psz == L'+') ++psz;
    // Digits that end with the "00" of a "00C" zone leave it to the zone
    // ("00C" alone has no limit, "200C" a limit of 2).
    const wchar_t* pszFin = psz;
    while (*pszFin >= L'0' && *pszFin <= L'9') ++pszFin;
    if (*pszFin == L'C' && pszFin - psz >= 2 && pszFin[-1] == L'0' && pszFin[-2] == L'0') pszFin -= 2;
    int n = 0;
    bool bChiffre = false;
    while (psz < pszFin) {
        // Values beyond any mask's zone count all mean "no limit reached".
        if (n < 1000000) n = n * 10 + (*psz - L'0');
        bChiffre = true;
        ++psz;
    }
    *pnLimite = bChiffre ? n : 0;
    return psz;
}

// A part of the duration: 0-9 with a leading "0" on two-digit zones,
// negative values as 0.
void AjoutePartie(CTString* ps, int64_t n, int nChiffres) {
    if (n < 0) n = 0;
    wchar_t sz[32];
    std::swprintf(sz, 32, L"%0*lld", nChiffres, static_cast<long long>(n));
    ps->Add(sz);
}

// A letter of a typed unit word.
bool bLettre(wchar_t c) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
    return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0xFF00 && c <= 0xFF20);
}

// The unit the part in bMoins moves to after a group: the next larger one.
enum EUniteLue { eLU_MILLI, eLU_CENTIEME, eLU_SECONDE, eLU_MINUTE, eLU_HEURE, eLU_JOUR };

EUniteLue eUniteSuivante(EUniteLue e) {
    switch (e) {
        case eLU_MILLI:
        case eLU_CENTIEME:
            return eLU_SECONDE;
        case eLU_SECONDE:
            return eLU_MINUTE;
        case eLU_MINUTE:
            return eLU_HEURE;
        default:
            return eLU_JOUR;
    }
}

// The unit below e as the mask writes them: seconds are followed by
// hundredths, or by milliseconds in a mask that shows them; -1 below those.
int eUnitePrecedente(EUniteLue e, bool bMilli) {
    switch (e) {
        case eLU_JOUR: return eLU_HEURE;
        case eLU_HEURE: return eLU_MINUTE;
        case eLU_MINUTE: return eLU_SECONDE;
        case eLU_SECONDE: return bMilli ? eLU_MILLI : eLU_CENTIEME;
        default: return -1;
    }
}

// The unit of a typed word ("j" or "d", "h", "m", "s", "cs", "ms", in any
// case), or -1.
int nUniteDuMot(const wchar_t* psz, long n) {
    const CTString sMot(psz, n);
    if (bEgalAsciiI(sMot.pszGet(), L"j") || bEgalAsciiI(sMot.pszGet(), L"d")) return eLU_JOUR;
    if (bEgalAsciiI(sMot.pszGet(), L"h")) return eLU_HEURE;
    if (bEgalAsciiI(sMot.pszGet(), L"m")) return eLU_MINUTE;
    if (bEgalAsciiI(sMot.pszGet(), L"s")) return eLU_SECONDE;
    if (bEgalAsciiI(sMot.pszGet(), L"cs")) return eLU_CENTIEME;
    if (bEgalAsciiI(sMot.pszGet(), L"ms")) return eLU_MILLI;
    return -1;
}

// Replaces within *pn (non-negative) the part of the unit by the value:
// days replace the whole days, hours, minutes and seconds their part within
// the next larger unit, hundredths and milliseconds the milliseconds. False
// when the result does not fit.
bool bRemplacePartie(int64_t* pn, EUniteLue e, uint64_t nValeur) {
    int64_t nUnite = 1;
    int64_t nSuperieure = 0;  // the next larger unit (0: none)
    switch (e) {
        case eLU_JOUR: nUnite = CDureeBase::MS_PAR_JOUR; break;
        case eLU_HEURE: nUnite = MS_HEURE; nSuperieure = CDureeBase::MS_PAR_JOUR; break;
        case eLU_MINUTE: nUnite = MS_MINUTE; nSuperieure = MS_HEURE; break;
        case eLU_SECONDE: nUnite = MS_SECONDE; nSuperieure = MS_MINUTE; break;
        case eLU_CENTIEME: nUnite = 10; nSuperieure = MS_SECONDE; break;
        case eLU_MILLI: nUnite = 1; nSuperieure = MS_SECONDE; break;
    }
    // What the unit's part leaves: the whole larger units above and the
    // smaller units below.
    int64_t nGarde;
    if (e == eLU_JOUR) {
        nGarde = *pn % CDureeBase::MS_PAR_JOUR;
    } else if (e == eLU_CENTIEME || e == eLU_MILLI) {
        nGarde = *pn - *pn % MS_SECONDE;
    } else {
        nGarde = *pn - *pn % nSuperieure + *pn % nUnite;
    }
    if (nValeur > static_cast<uint64_t>(INT64_MAX)) return false;
    int64_t nPartie = 0;
    if (__builtin_mul_overflow(static_cast<int64_t>(nValeur), nUnite, &nPartie)) return false;
    return !__builtin_add_overflow(nGarde, nPartie, pn);
}

}  // namespace

CMasqueDuree::CMasqueDuree(const wchar_t* pszMasque, const wchar_t* pszFormatStockage)
    : m_sMasqueAffichage(pszMasque), m_sFormatStockage(pszFormatStockage), m_sMasqueAffichageNonResolu(pszMasque) {
    __CalculeMasquePredefini(&m_sMasqueAffichage);
}

bool CMasqueDuree::bEstVide() const { return false; }

void CMasqueDuree::__CalculeMasquePredefini(CTString* psMasque) {
    if (bEgalAsciiI(psMasque->pszGet(), s_pszDureeProjet) || bEgalAsciiI(psMasque->pszGet(), s_pszDureeDatePicker))
        psMasque->Set(ms_cpszMasqueDefaut);
}

bool CMasqueDuree::_GetMasqueProjet(CTString* psSortie) const {
    if (m_piInfoLangue == nullptr) return false;
    const STInfoLangueDuree* pst = m_piInfoLangue->pstGetInfoDuree();
    if (pst == nullptr) return false;
    if (pst->pszMasqueDuree == nullptr || pst->pszMasqueDuree[0] == 0) {
        psSortie->Set(ms_cpszMasqueDefaut);
    } else {
        psSortie->Set(pst->pszMasqueDuree);
    }
    return true;
}

void CMasqueDuree::vSetMasquePourSaisieEtAff(const wchar_t* pszMasqueSaisie, const wchar_t* pszMasqueAffichage) {
    m_sMasqueSaisieNonResolu.Set(pszMasqueSaisie);
    m_sMasqueSaisie.Set(pszMasqueSaisie);
    __CalculeMasquePredefini(&m_sMasqueSaisie);
    m_sMasqueAffichageNonResolu.Set(pszMasqueAffichage);
    m_sMasqueAffichage.Set(pszMasqueAffichage);
    __CalculeMasquePredefini(&m_sMasqueAffichage);
}

void CMasqueDuree::vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) {
    CMasque::vSetInfoLangueMasque(piInfoLangue, nFlags, nCodePage);
    if (bEgalAsciiI(m_sMasqueAffichageNonResolu.pszGet(), s_pszDureeProjet)) {
        _GetMasqueProjet(&m_sMasqueAffichage);
        __CalculeMasquePredefini(&m_sMasqueAffichage);
    }
    if (bEgalAsciiI(m_sMasqueSaisieNonResolu.pszGet(), s_pszDureeProjet)) {
        _GetMasqueProjet(&m_sMasqueSaisie);
        __CalculeMasquePredefini(&m_sMasqueSaisie);
    }
}

const wchar_t* CMasqueDuree::pszGetMasqueDureeSelonSaisie(bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    if (bSaisie && m_sMasqueSaisie.nTaille() > 0) return m_sMasqueSaisie.pszGet();
    return m_sMasqueAffichage.pszGet();
}

void CMasqueDuree::sComplete0Devant(CTString* ps) {
    const long n = ps->nTaille();
    if (n == 0 || n >= 10) return;
    const bool bNegatif = ps->cGetChar(0) == L'-';
    if (bNegatif) ps->TronqueDebut(1);
    const long nZero = 10 - ps->nTaille();
    CTString sZero;
    sZero.Complete(nZero, L'0');
    CTString sResultat(bNegatif ? L"-" : L"", sZero.pszGet(), ps->pszGet());
    ps->Transfert(sResultat);
}

int CMasqueDuree::sChaineVersDuree(const wchar_t* pszTexte, CDureeBase* pclDuree, const wchar_t* pszFormatStockage) {
    CTString sTexte(pszTexte);
    if (pszFormatStockage != nullptr && pszFormatStockage[0] != 0) {
        // The sign is read apart: once a short text is padded, the zeros put
        // in front lie between the "-" and the fields, where the format's
        // sign zone would no longer find it.
        const bool bNegatif = sTexte.cGetChar(0) == L'-';
        if (bNegatif) sTexte.TronqueDebut(1);
        sComplete0Devant(&sTexte);
        const int nCode = nChaineVersDuree(pclDuree, sTexte.pszGet(), pszFormatStockage);
        if (nCode == 0 && bNegatif) pclDuree->m_llDuree = -pclDuree->m_llDuree;
        return nCode;
    }
    sComplete0Devant(&sTexte);
    return pclDuree->nDepuisChaine(sTexte.pszGet());
}

void CMasqueDuree::Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode*) const {
    CDureeBase clDuree{0};
    sChaineVersDuree(pszValeur, &clDuree, m_sFormatStockage.pszGet());
    FormateDuree(clDuree, psSortie, false);
}

void CMasqueDuree::FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) {
    CDureeBase clDuree{0};
    sChaineVersDuree(pszValeur, &clDuree, m_sFormatStockage.pszGet());
    FormateDuree(clDuree, psSortie, true);
}

void CMasqueDuree::ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) { psSortie->Set(pszTexte); }

bool CMasqueDuree::vbAccepteSaisie(int* pnCaractere, unsigned*, unsigned*, CTString*, int* pbGere, CObjetAPCode*) {
    if (pbGere != nullptr) *pbGere = 0;
    return *pnCaractere != L' ';
}

void CMasqueDuree::FormateDuree(const CDureeBase& clDuree, CTString* psSortie, bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    const wchar_t* pszMasque = pszGetMasqueDureeSelonSaisie(bSaisie);
    if (bEgalAsciiI(pszMasque, s_pszDureeProjet)) pszMasque = ms_cpszMasqueDefaut;
    _FormateDateForMask(pszMasque, clDuree, psSortie, bSaisie);
}

bool CMasqueDuree::_sbMasqueContientPartie(const wchar_t* pszMasque, int eType) {
    if (pszMasque == nullptr) return false;
    const wchar_t* psz = pszMasque;
    int nLimite;
    psz = pszLitLimite(psz, &nLimite);
    while (*psz != 0) {
        STZone st;
        psz = pszZoneSuivante(psz, &st);
        if (st.eType == eType) return true;
    }
    return false;
}

bool CMasqueDuree::_bMasqueContientJour(const wchar_t* pszMasque) {
    return _sbMasqueContientPartie(pszMasque, ePARTIE_JOUR);
}

void CMasqueDuree::_FormateDateForMask(const wchar_t* pszMasque, const CDureeBase& clDuree, CTString* psSortie,
                                       bool bSaisie) {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    if (pszMasque == nullptr) pszMasque = L"";
    // 1. The parts of the absolute duration (INT64_MIN has no signed
    // absolute value).
    const bool bNegatif = clDuree.m_llDuree < 0;
    const uint64_t nAbs = bNegatif ? 0 - static_cast<uint64_t>(clDuree.m_llDuree)
                                   : static_cast<uint64_t>(clDuree.m_llDuree);
    int64_t nJours = static_cast<int64_t>(nAbs / CDureeBase::MS_PAR_JOUR);
    const uint64_t nDansJour = nAbs % CDureeBase::MS_PAR_JOUR;
    int64_t nHeures = static_cast<int64_t>(nDansJour / MS_HEURE);
    const int64_t nMinutes = static_cast<int64_t>(nDansJour / MS_MINUTE % 60);
    const int64_t nSecondes = static_cast<int64_t>(nDansJour / MS_SECONDE % 60);
    const int64_t nMilli = static_cast<int64_t>(nDansJour % MS_SECONDE);
    // Rounded as the stored hundredths form: 995 ms and above give 100.
    const int64_t nCentiemes = (nMilli + 5) / 10;
    if (!_bMasqueContientJour(pszMasque)) {
        // At most 2^64 / 3,600,000 hours: they fit.
        nHeures += nJours * 24;
        nJours = 0;
    }
    const bool bMilliSansZero = _sbMasqueContientPartie(pszMasque, ePARTIE_MILLI);

    // 2. The limit of units shown, the count, the label and shown flags.
    int nLimite;
    const wchar_t* psz = pszLitLimite(pszMasque, &nLimite);
    if (nLimite < 1 || bSaisie) nLimite = NB_UNITE_DEFAUT;
    CTString sSortie;
    int nAffiche = 0;
    bool bLibelle = false;
    bool bAffiche = false;
    int eDerniere = 0;  // type of the last zone shown

    // 3. The zones in order.
    while (*psz != 0) {
        STZone st;
        psz = pszZoneSuivante(psz, &st);
        bool bMontre = false;
        switch (st.eType) {
            case ePARTIE_LITTERAL:
                if (bAffiche) {
                    const wchar_t c = st.cLitteral;
                    if (c == L'.' || c == L':' || c == L'\'') {
                        if (nAffiche < nLimite) sSortie.Add(c);
                    } else {
                        sSortie.Add(c);
                        bLibelle = true;
                    }
                }
                continue;
            case ePARTIE_JOUR:
                bMontre = nJours > 0 || bSaisie;
                if (bMontre) AjoutePartie(&sSortie, nJours, 1);
                bLibelle = false;
                break;
            case ePARTIE_HEURE2:
            case ePARTIE_HEURE:
                bMontre = (nAffiche < nLimite && (nJours > 0 || nHeures > 0)) || bSaisie;
                if (bMontre) AjoutePartie(&sSortie, nHeures, st.eType == ePARTIE_HEURE2 ? 2 : 1);
                bLibelle = false;
                break;
            case ePARTIE_MINUTE2:
            case ePARTIE_MINUTE:
                bMontre = ((nJours != 0 || nHeures != 0 || nMinutes != 0) && nAffiche < nLimite) || bSaisie;
                if (bMontre) AjoutePartie(&sSortie, nMinutes, st.eType == ePARTIE_MINUTE2 ? 2 : 1);
                break;
            case ePARTIE_SECONDE2:
            case ePARTIE_SECONDE:
                if (bMilliSansZero && nJours == 0 && nHeures == 0 && nMinutes == 0 && nSecondes == 0) {
                    bMontre = false;
                } else {
                    bMontre = nAffiche < nLimite || (bSaisie && !bMilliSansZero);
                }
                if (bMontre) AjoutePartie(&sSortie, nSecondes, st.eType == ePARTIE_SECONDE2 ? 2 : 1);
                break;
            case ePARTIE_CENTIEME:
                bMontre = nAffiche < nLimite || bSaisie;
                if (bMontre) AjoutePartie(&sSortie, nCentiemes, 2);
                break;
            case ePARTIE_MILLI3:
            case ePARTIE_MILLI:
                bMontre = nAffiche < nLimite || bSaisie;
                if (bMontre) AjoutePartie(&sSortie, nMilli, st.eType == ePARTIE_MILLI3 ? 3 : 1);
                break;
            default:
                break;
        }
        if (bMontre) {
            ++nAffiche;
            bAffiche = true;
            eDerniere = st.eType;
        } else {
            bAffiche = false;
        }
    }

    // 4. Without a label, the unit of the last zone shown.
    if (!bLibelle) {
        switch (eDerniere) {
            case ePARTIE_HEURE2: case ePARTIE_HEURE: sSortie.Add(L" h"); break;
            case ePARTIE_MINUTE2: case ePARTIE_MINUTE: sSortie.Add(L" m"); break;
            case ePARTIE_SECONDE2: case ePARTIE_SECONDE: sSortie.Add(L" s"); break;
            case ePARTIE_CENTIEME: sSortie.Add(L" cs"); break;
            case ePARTIE_MILLI3: case ePARTIE_MILLI: sSortie.Add(L" ms"); break;
            default: break;
        }
    }

    // 5. The sign.
    if (bNegatif) sSortie.Insert(L'-');
    psSortie->Transfert(sSortie);
}

void CMasqueDuree::DeformateDuree(const wchar_t* pszTexte, CTString* psSortie) const {
    if (pszTexte == nullptr) return;
    const long nTexte = static_cast<long>(std::wcslen(pszTexte));

    // 1. The last word of letters must be a unit.
    long nFin = nTexte;
    while (nFin > 0 && !bLettre(pszTexte[nFin - 1])) --nFin;
    if (nFin == 0) return;
    long nDebut = nFin;
    while (nDebut > 0 && bLettre(pszTexte[nDebut - 1])) --nDebut;
    if (nUniteDuMot(pszTexte + nDebut, nFin - nDebut) < 0) return;

    // 2. The groups of digits in order; a group followed by a unit word
    // takes that unit.
    struct STGroupe {
        uint64_t nValeur;
        int eUnite;  // EUniteLue, -1 while unknown
    };
    std::vector<STGroupe> tabGroupe;
    bool bGroupeAvant = false;  // the token before is a group without a word yet
    for (long i = 0; i < nTexte;) {
        const wchar_t c = pszTexte[i];
        if (c >= L'0' && c <= L'9') {
            uint64_t nValeur = 0;
            for (; i < nTexte && pszTexte[i] >= L'0' && pszTexte[i] <= L'9'; ++i) {
                // A duration that does not fit is not read (out stays as it is).
                if (__builtin_mul_overflow(nValeur, 10u, &nValeur) ||
                    __builtin_add_overflow(nValeur, static_cast<uint64_t>(pszTexte[i] - L'0'), &nValeur))
                    return;
            }
            tabGroupe.push_back({nValeur, -1});
            bGroupeAvant = true;
        } else if (bLettre(c)) {
            const long nMot = i;
            while (i < nTexte && bLettre(pszTexte[i])) ++i;
            const int eUnite = nUniteDuMot(pszTexte + nMot, i - nMot);
            if (bGroupeAvant && eUnite >= 0) tabGroupe.back().eUnite = eUnite;
            bGroupeAvant = false;
        } else {
            ++i;
        }
    }

    // 3. Groups after the last unit word continue downwards, as the mask
    // writes them ("1 j 03" is a day and three hours, "12 s 50" twelve
    // seconds and fifty hundredths); groups between words, as in "01:30 s",
    // move upwards to the next larger unit.
    long nDernier = static_cast<long>(tabGroupe.size()) - 1;
    while (nDernier >= 0 && tabGroupe[static_cast<size_t>(nDernier)].eUnite < 0) --nDernier;
    if (nDernier < 0) return;
    const bool bMilli = bMasqueEnMillisecondes();
    for (size_t k = static_cast<size_t>(nDernier) + 1; k < tabGroupe.size(); ++k) {
        const int eUnite = eUnitePrecedente(static_cast<EUniteLue>(tabGroupe[k - 1].eUnite), bMilli);
        if (eUnite < 0) return;  // nothing is smaller than milliseconds
        tabGroupe[k].eUnite = eUnite;
    }
    for (long k = nDernier - 1; k >= 0; --k) {
        STGroupe& g = tabGroupe[static_cast<size_t>(k)];
        if (g.eUnite < 0) g.eUnite = eUniteSuivante(static_cast<EUniteLue>(tabGroupe[static_cast<size_t>(k) + 1].eUnite));
    }

    // 4. From the end backwards, each group with a value above 0 sets its
    // unit's part.
    int64_t nDuree = 0;
    for (size_t k = tabGroupe.size(); k-- > 0;) {
        const STGroupe& g = tabGroupe[k];
        if (g.nValeur > 0 && !bRemplacePartie(&nDuree, static_cast<EUniteLue>(g.eUnite), g.nValeur)) return;
    }

    // 5. The sign, and the stored form.
    CDureeBase clDuree{pszTexte[0] == L'-' ? -nDuree : nDuree};
    wchar_t sz[40];
    if (clDuree.__nVersChaine(sz, CDureeBase::ms_cpszFormatAffichage, 40) < 0) return;
    psSortie->Set(sz);
}

bool CMasqueDuree::bMasqueEnMillisecondes() const {
    bool bMilli = false, bCentieme = false;
    for (const CTString* ps : {&m_sMasqueAffichage, &m_sMasqueSaisie}) {
        bMilli = bMilli || _sbMasqueContientPartie(ps->pszGet(), ePARTIE_MILLI3) ||
                 _sbMasqueContientPartie(ps->pszGet(), ePARTIE_MILLI);
        bCentieme = bCentieme || _sbMasqueContientPartie(ps->pszGet(), ePARTIE_CENTIEME);
    }
    return bMilli && !bCentieme;
}
