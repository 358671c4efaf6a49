// The typing side of the edit control: what happens to a key between the
// controller and the native editor, the checks after a change, the
// notification every change ends in, the selection and caret, the commands
// and the clipboard, the insertion of the current date or time, simulated
// typing and the left click.
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <algorithm>
#include <cwchar>
#include <ctime>

#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/objects/Tenue.h"
#include "base/text/STR.h"
#include "gui/application/Exe.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/GestionEuro.h"
#include "gui/controles/Interrupteur.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/IVueChampSaisie.h"
#include "gui/saisie/SaisieAssisteeSurChamp.h"  // assisted input
#include "gui/saisie/TableSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/style/StyleSaisie.h"

namespace {
namespace clavier_saisie {

using CTientChamp = CTenue<CChamp>;

constexpr int TOUCHE_RETOUR_ARRIERE = 8;
constexpr int TOUCHE_TAB = 9;
constexpr int TOUCHE_ENTREE = 13;
constexpr int TOUCHE_FIN = 35;
constexpr int TOUCHE_DEBUT = 36;
constexpr int TOUCHE_GAUCHE = 37;
constexpr int TOUCHE_DROITE = 39;
constexpr int TOUCHE_BAS = 40;
// ---- Assisted input ----
constexpr int TOUCHE_ECHAP = 27;
constexpr int TOUCHE_HAUT = 38;
constexpr int TOUCHE_F4 = 115;
// Closing reasons of the assisted-input list, and the Enter of the edit.
constexpr int FERME_ECHAP = 3;
constexpr int FERME_ENTREE = 4;
constexpr int MODIF_LISTE_ENTREE = 1;
// ---- end of assisted input ----
constexpr int TOUCHE_SUPPR = 46;
constexpr int TOUCHE_A = 65;
constexpr int PAVE_PLUS = 107;
constexpr int PAVE_MOINS = 109;
constexpr int CAR_COPIER = 3;
constexpr int CAR_COLLER = 22;
// Shift+End is answered without the editor past that length.
constexpr long LONGUEUR_FIN_DIRECTE = 1024;
// The telemetry record of the first change by the user.
constexpr int TLM_PREMIERE_MODIF = 6;
// Invalidation flags.
constexpr unsigned INVALIDE_CLIENT = 8;
constexpr unsigned INVALIDE_TOUT = 0x20;

bool bCtrlSeul(const CInfoEveClavierSaisie& cl) { return cl.m_clClavier.m_nModifieur == MODIFIEUR_CONTROL; }
bool bAvecCtrl(const CInfoEveClavierSaisie& cl) {
    return bCtrlSeul(cl) || cl.m_clClavier.m_nModifieursCombines == MODIFIEURS_SHIFT_CONTROL;
}
bool bAvecShift(const CInfoEveClavierSaisie& cl) { return cl.m_clClavier.m_nModifieur == MODIFIEUR_SHIFT; }

// The character a key without the virtual-key mark types. The controller's
// code is the Qt key (one code for 'a' and 'A', 109 for '-'): the mask is
// given the character itself, Ctrl with a letter its ASCII control code
// (3 copy, 22 paste).
int nCaractereTape(const CInfoEveClavierSaisie& cl) {
    const int nCode = cl.nGetCharCode();
    if (bCtrlSeul(cl) && nCode >= 'A' && nCode <= 'Z') return nCode - 'A' + 1;
    if (bAvecCtrl(cl)) return nCode;
    if (QKeyEvent* e = cl.pclGetEvenementNatifQT()) {
        const QString s = e->text();
        if (s.size() == 1 && s[0].unicode() >= 32) return s[0].unicode();
    }
    return nCode;
}

// Every line feed and carriage return taken out.
void SansFinDeLigne(CTString* ps) {
    ps->Remplace(L"\r", L"");
    ps->Remplace(L"\n", L"");
}

// A key record handed to the editor with its own native event in place of
// the record's (a character the mask replaced, a plain Backspace), the
// acceptance copied back to the original event.
int nEnvoieAvecEvenement(IVueChampSaisie* pi, const CInfoEveClavierSaisie& cl, QKeyEvent& e) {
    CInfoEveClavierSaisie clCopie(cl);
    clCopie.m_clClavier.m_pclEvenementNatif = &e;
    const int n = pi->vnEnvoieEveClavierAuControleSysteme(clCopie);
    if (QKeyEvent* pOrigine = cl.pclGetEvenementNatifQT()) pOrigine->setAccepted(e.isAccepted());
    return n;
}

// The key to the editor; a character the mask replaced goes as the new
// character.
int nEnvoieAuNatif(IVueChampSaisie* pi, const CInfoEveClavierSaisie& cl) {
    QKeyEvent* e = cl.pclGetEvenementNatifQT();
    const int nCode = cl.nGetCharCode();
    if (e && !cl.m_bVirtualKey && nCode >= 32 && !bAvecCtrl(cl) && e->text() != QString(QChar(nCode))) {
        QKeyEvent clRemplace(e->type(), e->key(), e->modifiers(), QString(QChar(nCode)), e->isAutoRepeat(),
                             static_cast<ushort>(e->count()));
        return nEnvoieAvecEvenement(pi, cl, clRemplace);
    }
    return pi->vnEnvoieEveClavierAuControleSysteme(cl);
}

}  // namespace clavier_saisie
}  // namespace

using namespace clavier_saisie;

// ---------------------------------------------------------------------------
// Key-down step

int CSaisie::nGereKeyDown(const CInfoEveClavierSaisie& clTouche) {
    const int nCode = clTouche.nGetCharCode();
    if ((_bDateOuHeure() || (m_pclMasque && m_pclMasque->bWantGestionSaisieDEL())) && bGereKeyDownDateHeure(clTouche))
        return 0;
    m_nPosCurseurSaisieAssistee = nPosCurseur();

    if (bAvecShift(clTouche) && nCode == TOUCHE_FIN && !bMultiligne() && nGetTextLength() > LONGUEUR_FIN_DIRECTE) {
        ChangeSelection(static_cast<unsigned>(nPosCurseur()), static_cast<unsigned>(-1), 1);
        return 0;
    }
    if (bCtrlSeul(clTouche) && nCode == TOUCHE_A) {
        SelectionneTout(1);
        return 0;
    }
    const bool bMotPrecedent =
        bCtrlSeul(clTouche) && nCode == TOUCHE_RETOUR_ARRIERE && m_eTypeSaisie == TYPESAISIE_TEXTE;
    if (bMotPrecedent) _SelectionneMotPrecedent();
    const bool bListeOuverteAvant = bListeDDFaaSauveSaisieEstOuverte();  // assisted input
    if (nCode == TOUCHE_BAS && !bAvecCtrl(clTouche) && vbFaaSauveSaisieDansListe() &&
        !bListeDDFaaSauveSaisieEstOuverte())
        OuvreListeDDFaaSauveSaisie(0);
    // ---- Assisted input: the keys of its drop-down list (made on first need) ----
    if (vbFaaSauveSaisieDansListe()) _RestaureHistoriqueSaisie();
    if (CSaisieAssisteeSurChamp* pclSA = m_pclSaisieAssistee; pclSA && pclSA->pclGetListe()) {
        IVueControleurSaisieAssisteeSurChamp* piVC = pclSA->piGetVueControleur();
        const bool bOuverte = piVC && piVC->vbPopupOuverte();
        if (nCode == TOUCHE_F4) {
            OuvreListeDDFaaSauveSaisie(0);
            return 0;
        }
        CTientChamp clTient(this);
        if (nCode == TOUCHE_ECHAP && bOuverte) piVC->vFermePopup(pclSA, FERME_ECHAP);
        if (nCode == TOUCHE_ENTREE) {
            if (bOuverte) {
                // The list's current line goes into the control as it closes.
                piVC->vFermePopup(pclSA, FERME_ENTREE);
                if (!bVivant()) return 0;
                CFenPrincipale* pclFen = pclGetFenPrincipale();
                if (!(pclFen && pclFen->bLettreAppelUtilisee(TOUCHE_ENTREE, nullptr, 0)))
                    onModifListeByUser(nullptr, MODIF_LISTE_ENTREE);
            }
            if (!bMultiligne()) return 0;
        }
        // The list open before the key has its lines walked from the control.
        const bool bFleche = (nCode == TOUCHE_HAUT || nCode == TOUCHE_BAS) && !bAvecCtrl(clTouche);
        if (bOuverte && bListeOuverteAvant && bFleche && !bMultiligne())
            return pclSA->vbToucheVersListe(clTouche.m_clClavier) ? 0 : 1;
    }
    // ---- end of assisted input ----
    if (nCode == TOUCHE_ENTREE && !bMultiligne()) return 0;

    int nResultat = 0;
    QKeyEvent* e = clTouche.pclGetEvenementNatifQT();
    if (bMotPrecedent && e) {
        // The editor deletes the word just selected: a plain Backspace
        // (its own Ctrl+Backspace would measure a word again).
        QKeyEvent clRetour(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        CInfoEveClavierSaisie clSimple(clTouche);
        clSimple.m_clClavier.m_nModifieur = 0;
        clSimple.m_clClavier.m_pclEvenementNatif = &clRetour;
        nResultat = _lTraitementEveToucheStandard(clSimple);
        e->setAccepted(clRetour.isAccepted());
    } else {
        nResultat = _lTraitementEveToucheStandard(clTouche);
    }

    if (m_pclCombo && bVivant() && vbClientTransparent()) {
        if (nCode == TOUCHE_DROITE || nCode == TOUCHE_FIN || nCode == TOUCHE_DEBUT || nCode == TOUCHE_GAUCHE)
            Invalidate(nullptr, INVALIDE_CLIENT);
        m_pclCombo->InvalidateNC();
    }
    return nResultat;
}

bool CSaisie::bGereKeyDownDateHeure(const CInfoEveClavierSaisie& clTouche) {
    if (!bIsEnabled()) return false;
    const int nCode = clTouche.nGetCharCode();
    if (nCode == TOUCHE_RETOUR_ARRIERE || nCode == TOUCHE_SUPPR) {
        // The editor never deletes in a date or time edit: the mask does.
        if (!m_pclMasque) return true;
        unsigned nDebut = 0, nFin = 0;
        GetSelection(&nDebut, &nFin);
        CTString sTexte;
        GetTextAffiche(&sTexte);
        if (m_pclMasque->bGestionSaisieDEL(nCode == TOUCHE_RETOUR_ARRIERE, &nDebut, &nFin, &sTexte)) {
            SetTextAffiche(sTexte.pszGet(), 1);
            ChangeSelection(nDebut, nFin, 1);
            onModification(MODIF_PAR_UTILISATEUR, nullptr, nullptr, nullptr, -1);
        }
        return true;
    }
    return (nCode == PAVE_PLUS || nCode == PAVE_MOINS) && m_eTypeSaisie == TYPESAISIE_DATE &&
           !bEstTypeSaisieDateHeure();
}

int CSaisie::nGereClavierAvantAncetre(const CInfoEveClavierSaisie&) {
    // The masks of this build keep no keypad-minus flag of their own.
    return 0;
}

// ---------------------------------------------------------------------------
// Character step

int CSaisie::nGereChar(CInfoEveClavierSaisie& clTouche) {
    IVueChampSaisie* pi = _piGetVueTexte();
    if (!pi) return 0;
    if (clTouche.bFrappeSur_CTRL_SHIFT_V()) return 0;
    if (!clTouche.m_bVirtualKey) clTouche.ModifieCharCode(nCaractereTape(clTouche));
    if (clTouche.nGetCharCode() == TOUCHE_TAB && vbInPcodeDeSortie()) return 0;

    // Navigation and function keys are no characters: they are not offered
    // to the mask.
    const bool bCaractere = !clTouche.m_bVirtualKey || clTouche.nGetCharCode() < 32;
    const bool bCheminMasque =
        m_eTypeSaisie == TYPESAISIE_NUMERIQUE || _bDateOuHeureOuDuree() ||
        (m_eTypeSaisie == TYPESAISIE_TEXTE && m_pclMasque &&
         (m_pclMasque->vbControleSaisieContinu() || m_pclMasque->vbEstSaisieTexteUser55()));
    if (bCheminMasque) {
        const int nCode = clTouche.nGetCharCode();
        if (nCode == CAR_COPIER || nCode == CAR_COLLER) return _lTraitementEveToucheStandard(clTouche);
        if (!bIsEnabled()) return 0;
        if (bCaractere && m_pclMasque) {
            unsigned nDebut = 0, nFin = 0;
            GetSelection(&nDebut, &nFin);
            CTString sTexte;
            GetTextAffiche(&sTexte);
            int nCaractere = nCode;
            int bChange = 0;
            if (!m_pclMasque->vbAccepteSaisie(&nCaractere, &nDebut, &nFin, &sTexte, &bChange,
                                              _pclGetCallerPourMosaMasque()))
                return 0;
            clTouche.ModifieCharCode(nCaractere);
            if (bChange) {
                SetTextAffiche(sTexte.pszGet(), 1);
                ChangeSelection(nDebut, nFin, 1);
                onModification(MODIF_PAR_UTILISATEUR, nullptr, nullptr, nullptr, -1);
                return 0;
            }
        }
    } else {
        const int nCode = clTouche.nGetCharCode();
        if (nCode == TOUCHE_ENTREE && bMultiligne()) return _lTraitementEveToucheStandard(clTouche);
        if (!m_pclMasque) {
            if (nCode == TOUCHE_ENTREE) return 0;
        } else if (bCaractere && nCode != CAR_COLLER) {
            unsigned nDebut = 0, nFin = 0;
            GetSelection(&nDebut, &nFin);
            CTString sVide;
            int nCaractere = nCode;
            int bChange = 0;
            if (!m_pclMasque->vbAccepteSaisie(&nCaractere, &nDebut, &nFin, &sVide, &bChange,
                                              _pclGetCallerPourMosaMasque()))
                return 0;
            clTouche.ModifieCharCode(nCaractere);
        }
    }

    // A paste goes through the standard processing too, so that it is
    // notified and a single line drops the line breaks it brought.
    const int nCode = clTouche.nGetCharCode();
    if (nCode == TOUCHE_ENTREE) {
        if (!bMultiligne()) return 0;
        m_bCaractereTapeSaisieAssistee = 1;
    } else {
        m_bCaractereTapeSaisieAssistee =
            (nCode != TOUCHE_RETOUR_ARRIERE && nCode != TOUCHE_SUPPR && nCode != CAR_COLLER) ? 1 : 0;
    }
    CTientChamp clTient(this);
    const int nResultat = _lTraitementEveToucheStandard(clTouche);
    m_bCaractereTapeSaisieAssistee = 0;
    return nResultat;
}

// ---------------------------------------------------------------------------
// Standard processing and the check after a key

int CSaisie::_lTraitementEveToucheStandard(const CInfoEveClavierSaisie& clTouche) {
    IVueChampSaisie* pi = _piGetVueTexte();
    // A key that arrives while one is handled (from event code) goes
    // straight to the editor.
    if (m_bGestionTouche) return pi ? nEnvoieAuNatif(pi, clTouche) : 0;
    const int nCode = clTouche.nGetCharCode();
    if (nCode == TOUCHE_TAB && _bEstSaisieLoupe()) return 0;

    CTientChamp clTient(this);
    m_bGestionTouche = 1;
    if ((m_bSaisieAssisteeActive && m_eTypeSaisie != TYPESAISIE_NUMERIQUE) || _bEstSaisieLoupe())
        m_nPosCurseurSaisieAssistee = nPosCurseur() - (nCode == TOUCHE_SUPPR ? 1 : 0);

    CTString sAvant;
    GetPlainTextAffiche(&sAvant, 2);
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    if (!bMultiligne() && sAvant.pszGet() && std::wcschr(sAvant.pszGet(), L'\n')) {
        // A single line keeps no line breaks, whatever reached the editor.
        SansFinDeLigne(&sAvant);
        SetTextAffiche(sAvant.pszGet(), 1);
        ChangeSelection(nDebut, nFin, 0);
    }

    const int nResultat = pi ? nEnvoieAuNatif(pi, clTouche) : 0;
    if (!bMultiligne() && bVivant()) _RetireFinsDeLigneApresTouche();

    // Typing a character over the same selected character is a change too.
    const long nLongueur = sAvant.nTaille();
    const wchar_t* pszAvant = sAvant.pszGet() ? sAvant.pszGet() : L"";
    bool bMeme = false;
    if (nCode >= 32) {
        if (nLongueur == 1 && pszAvant[0] == static_cast<wchar_t>(nCode)) bMeme = true;
        else if (nFin == nDebut + 1 && nFin > 0 && static_cast<long>(nFin) <= nLongueur &&
                 pszAvant[nFin - 1] == static_cast<wchar_t>(nCode))
            bMeme = true;
    }
    if (bVivant()) {
        CTString sApres;
        GetPlainTextAffiche(&sApres, 2);
        if (!(sApres == sAvant) || bMeme)
            _GestionApresModifClavier(pszAvant, static_cast<int>(nFin), sApres.pszGet() ? sApres.pszGet() : L"");
    }
    m_bGestionTouche = 0;
    return nResultat;
}

void CSaisie::_RetireFinsDeLigneApresTouche() {
    CTString sTexte;
    GetPlainTextAffiche(&sTexte, 2);
    const wchar_t* psz = sTexte.pszGet();
    if (!psz || !std::wcspbrk(psz, L"\r\n")) return;
    // The caret stays after the same characters.
    const int nPos = nPosCurseur();
    int nRetires = 0;
    for (int i = 0; i < nPos && psz[i]; ++i)
        if (psz[i] == L'\r' || psz[i] == L'\n') ++nRetires;
    SansFinDeLigne(&sTexte);
    SetTextAffiche(sTexte.pszGet(), 1);
    ChangePosCurseur(nPos - nRetires);
}

void CSaisie::_GestionApresModifClavier(const wchar_t* pszAvant, int nFinSelAvant, const wchar_t* pszApres) {
    CTString sCourant;
    GetPlainTextAffiche(&sCourant, 2);
    if (m_pclMasque) {
        CTString sVerifie(sCourant);
        if (bMultiligne() && m_eTypeSaisie == TYPESAISIE_TEXTE && eGetTypeMaskTexte() != 0 && sCourant.pszGet() &&
            std::wcschr(sCourant.pszGet(), L'\n'))
            SansFinDeLigne(&sVerifie);
        if (!m_pclMasque->bEstValideEnSaisie(sVerifie.pszGet() ? sVerifie.pszGet() : L"")) {
            OBJ_BipSysteme();
            RestoreSaisie();
            return;
        }
        CTString sReformate;
        m_pclMasque->ReFormateLaSaisie(sCourant.pszGet() ? sCourant.pszGet() : L"", &sReformate);
        if (!(sReformate == sCourant)) {
            const int nPos = nPosCurseur();
            SetTextAffiche(sReformate.pszGet(), 1);
            ChangePosCurseur(nPos);
            UpdateWindow();
        }
    }
    CTientChamp clTient(this);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    QPointer<QWidget> pFenetre(pclFen ? pclFen->pGetFenetre() : nullptr);
    onModification(MODIF_PAR_UTILISATEUR, nullptr, pszAvant, pszApres, nFinSelAvant);
    // The event code may have closed the window.
    if (!OBJ_bFenetreVivante(pFenetre.data()) || !bVivant()) return;
    // What lies under a text without background is repainted with it.
    if (auto* pclStyle = dynamic_cast<CStyleSaisie*>(pclGetStyle())) {
        const uint32_t nFond = pclStyle->clGetCouleurFondSaisie().nGetValeur();
        if (nFond == 0xFFFFFFFFu || nFond == 0xFF000000u) Invalidate(nullptr, INVALIDE_TOUT);
    }
}

// ---------------------------------------------------------------------------
// Modification notification

void CSaisie::onModification(unsigned nFlags, CTString* psTexteEuro, const wchar_t* pszAvant,
                             const wchar_t* pszApres, int) {
    CTientChamp clTient(this);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if ((pclFen && pclFen->bModeEdition()) || bInDessinZR() || (m_pclCombo && m_pclCombo->bInDessinZR())) return;
    if (vbValeurEstNULLNQ() && m_eTypeSaisie == TYPESAISIE_TEXTE && (!m_pclMasque || m_pclMasque->bEstVide()))
        SetNULLNQ(false);
    const bool bParUtilisateur = (nFlags & MODIF_PAR_UTILISATEUR) != 0;
    if (bParUtilisateur) m_sSourceChaineGraph.Vide();
    bMAjTailleSiAdapteAuContenu(0, nullptr);
    // A text typed into an empty control, or emptied, shows or hides the
    // delete button.
    _MAJBoutonFaaADroite();

    if (bParUtilisateur) {
        if (!m_bPremiereModif) {
            CTelemetrieObj clTelemetrie;
            clTelemetrie.DebutEveEtTrt(this, TLM_PREMIERE_MODIF, 0, EVE_MODIFICATION);
            clTelemetrie.Fin();
            m_bPremiereModif = 1;
        }
        _GestionSaisieAssisteonModifUser();  // assisted input
        if (!bVivant()) return;
        AffichageVersValeurInterne();
        if (!_bEstSaisieLoupe()) SetModifie(1);
        m_bEnModification = 1;
        if (CGestionEuro* pclEuro = pIGetGestionEuro()) pclEuro->OnValueChange(m_clValeur, this, psTexteEuro);
        _AvantExecCodeModif();
        m_bEnCodeModif = 1;
        if (!vbEstChampColTable()) ExecutePCode(EVE_MODIFICATION);
        if (!bVivant()) return;
        m_bEnCodeModif = 0;
        CObjetAPCodeOBJ* pclHote = piGetZROuColConteneurParentNoRef();
        const bool bParent = m_pclCombo || m_piTable || pclHote;
        if (m_pclCombo)
            m_pclCombo->onModifSaisieByUser();
        else if (m_piTable)
            m_piTable->onModifSaisieByUser(this);
        else if (auto* piAvis = dynamic_cast<IAvisModifSaisie*>(pclHote))
            piAvis->vonModifSaisieByUser(this);
        if (!bVivant()) return;
        // ---- Assisted input: completion at the end of the text ----
        if (_bSaisieAssisteeActive() && m_bCaractereTapeSaisieAssistee && _bInitSaisieAssistee()) {
            unsigned nDebut = 0, nFin = 0;
            GetSelection(&nDebut, &nFin);
            if (static_cast<int>(nFin) >= nGetTextLength()) nCompleteSaisieAssistee();
            if (!bVivant()) return;
        }
        // ---- end of assisted input ----
        if ((pclFen = pclGetFenPrincipale()) != nullptr) {
            if (!bParent)
                pclFen->onModifChampFen(this, 1);
            else if (pclGetZoneRepeteeParent())
                pclFen->onModifChampFen(this, 3);
        }
    } else {
        m_bEnModification = 0;
        m_sTexteSaisieAssistee.Vide();
        if (CGestionEuro* pclEuro = pIGetGestionEuro()) pclEuro->OnValueChange(m_clValeur, this, psTexteEuro);
        if (pclFen && !bInDessinZR()) pclFen->onModifChampFen(this, 0);
    }
    if (!bVivant()) return;

    SauveSaisie();
    // A growing text whose needed vertical scroll bar already shows keeps it.
    const bool bGardeAscenceur = m_eCreeAscV == CREEASC_SI_BESOIN && m_eCreeAscH != CREEASC_SI_BESOIN &&
                                 bMultiligne() && pszAvant && pszApres && bSysAscenceurV() &&
                                 std::wcslen(pszApres) > std::wcslen(pszAvant);
    if (!bGardeAscenceur) _UpdateCreationAscenceurAuBesoin();
}

// ---------------------------------------------------------------------------
// Previous word

bool CSaisie::_bEstCaractMot(wchar_t c) {
    return c != L'\n' && c != L'\r' && c != 0 && c != L' ' && !bPonctuation(c) && !bUnprintable(c);
}

void CSaisie::_SelectionneMotPrecedent() {
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    CTString sTexte;
    GetPlainTextAffiche(&sTexte, 0);
    const long n = sTexte.nTaille();
    const wchar_t* psz = sTexte.pszGet() ? sTexte.pszGet() : L"";
    // The character at a position, NUL past the end.
    auto cA = [&](long i) { return i >= 0 && i < n ? psz[i] : L'\0'; };
    long nD = std::min<long>(nDebut, n);
    long nF = std::min<long>(nFin, n);
    const long nDAvant = nD, nFAvant = nF;
    if (nD > 0) {
        while (nD > 0 && !_bEstCaractMot(cA(nD))) --nD;
        while (nD > 0 && _bEstCaractMot(cA(nD))) --nD;
    }
    if (n >= nF)
        while (nF < n && _bEstCaractMot(cA(nF))) ++nF;
    if (nD == nDAvant && nF == nFAvant) return;
    if (cA(nD) == L'\n') ++nD;
    ChangeSelection(static_cast<unsigned>(nD), static_cast<unsigned>(nF), 0);
}

// ---------------------------------------------------------------------------
// Selection and caret

void CSaisie::ChangeSelection(unsigned nDebut, unsigned nFin, int) {
    if (!bVivant() || !_piGetVueTexte()) return;
    const int nLongueur = nGetTextLength();
    const int nF = nFin == static_cast<unsigned>(-1) ? nLongueur : std::min<int>(static_cast<int>(nFin), nLongueur);
    _SetSelectionWidget(std::min<int>(static_cast<int>(nDebut), nLongueur), nF);
}

void CSaisie::ChangePosCurseur(int nPos) {
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vSetPosCurseur(nPos);
}

int CSaisie::nPosCurseur() {
    IVueChampSaisie* pi = _piGetVueTexte();
    return pi ? pi->vnPosCurseur() : 0;
}

int CSaisie::nGetNumLigneFromPosCurseur(int nPos) {
    IVueChampSaisie* pi = _piGetVueTexte();
    return pi ? pi->vnGetNumLigneCaractere(nPos) : 0;
}

int CSaisie::nGetPosCurseurFromNumLigne(int nLigne) {
    IVueChampSaisie* pi = _piGetVueTexte();
    return pi ? pi->vnGetNumCaractereFromLigne(nLigne) : 0;
}

int CSaisie::nGetNumLigneCurseur() { return nGetNumLigneFromPosCurseur(nPosCurseur()); }

int CSaisie::nGetNumColonneCurseur() {
    const int nPos = nPosCurseur();
    return std::max(0, nPos - nGetPosCurseurFromNumLigne(nGetNumLigneFromPosCurseur(nPos)));
}

int CSaisie::nGetNbLigne() {
    IVueChampSaisie* pi = _piGetVueTexte();
    return pi ? pi->vnGetNbLigne() : 0;
}

void CSaisie::ChangeLigne(int nLigne) {
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vSetCurseurSurLigne(nLigne);
}

int CSaisie::_nGetCharFromPos(int x, int y) {
    IVueChampSaisie* pi = _piGetVueTexte();
    return pi ? pi->vnGetCaractereFromPosXY(x, y) : 0;
}

int CSaisie::_nGetNumPremierLigneVisible() {
    if (!_piGetVueTexte()) return -1;
    const int nCaractere = _nGetCharFromPos(3, 3);
    return nCaractere < 0 ? -1 : nGetNumLigneFromPosCurseur(nCaractere);
}

bool CSaisie::_bPointDansSelection(int x, int y) {
    if (!_piGetVueTexte()) return false;
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    if (nDebut == nFin) return false;
    const int n = _nGetCharFromPos(x, y);
    return n >= static_cast<int>(nDebut) && n <= static_cast<int>(nFin);
}

void CSaisie::_GetTexteSelection(CTString* psTexte, int nOption) {
    psTexte->Vide();
    if (!_piGetVueTexte()) return;
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    if (nDebut == nFin && !bIHaveFocus() && nOption == 1) {
        nDebut = static_cast<unsigned>(std::max(0, m_nSauveSelDebut));
        nFin = static_cast<unsigned>(std::max(0, m_nSauveSelFin));
    }
    if (nDebut == nFin) return;
    CTString sTexte;
    GetPlainTextAffiche(&sTexte, 0);
    const long n = sTexte.nTaille();
    const long nD = std::min<long>(std::min(nDebut, nFin), n);
    const long nF = std::min<long>(std::max(nDebut, nFin), n);
    *psTexte = sTexte.clMilieu(nD, nF - nD);
}

void CSaisie::_SupprimeSelection() {
    if (!_piGetVueTexte()) return;
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    CTString sTexte;
    GetTextAffiche(&sTexte);
    const long n = sTexte.nTaille();
    const long nD = std::min<long>(nDebut, n);
    const long nF = std::min<long>(std::max(nDebut, nFin), n);
    CTString sResultat = sTexte.clMilieu(0, nD);
    sResultat.Add(sTexte.clMilieu(nF).pszGet());
    SetTextAffiche(sResultat.pszGet(), 1);
    ChangePosCurseur(static_cast<int>(nD));
}

void CSaisie::RemplaceTexteSelection(const wchar_t* pszTexte, int) {
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vRemplaceTexteSelection(pszTexte ? pszTexte : L"");
}

void CSaisie::RestoreSelection() {
    ChangeSelection(static_cast<unsigned>(std::max(0, m_nSauveSelDebut)),
                    static_cast<unsigned>(std::max(0, m_nSauveSelFin)), 1);
}

void CSaisie::SauveSaisie() {
    CTString sTexte;
    GetPlainTextAffiche(&sTexte, 2);
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    SetSauveSaisie(sTexte.pszGet(), static_cast<int>(nDebut), static_cast<int>(nFin));
}

void CSaisie::RestoreSaisie() {
    SetTextAffiche(m_sSauveSaisie.pszGet(), 1);
    RestoreSelection();
}

void CSaisie::vRAZPositionCurseur() {
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    if (nDebut == 0 && nFin == 0) return;
    ChangePosCurseur(0);
    if (m_bEffacementAuto && !m_byCaretPlaceParFormat) SelectionneTout(0);
}

// ---------------------------------------------------------------------------
// Maximum size

void CSaisie::ChangeTailleMaxSaisie() {
    if (!bVivant()) return;
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vChangeTailleMaxSaisie(nGetTailleMaxSaisie());
}

void CSaisie::_TronquePourTailleMax(CTString* psTexte, int nTaille) const {
    if (bMultiligne() || nTaille <= 0 || psTexte->nTaille() <= nTaille) return;
    if (std::wcschr(psTexte->pszGet(), static_cast<wchar_t>(27))) return;
    psTexte->Tronque(nTaille);
}

void CSaisie::_TronqueValPressePapierPourTailleMax(CTString* psTexte) {
    const int nMax = nGetTailleMaxSaisie();
    if (nMax <= 0) return;
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    const long nLargeurSel = static_cast<long>(std::max(nDebut, nFin) - std::min(nDebut, nFin));
    const long nInsere = psTexte->nTaille();
    const long nNouvelle = nGetTextLength() + nInsere - nLargeurSel;
    if (nNouvelle <= nMax) return;
    // A full control takes nothing more: the text is cut to the room left,
    // to nothing when none is left.
    const long nPlace = nInsere - (nNouvelle - nMax);
    psTexte->Tronque(std::max(0L, nPlace));
}

void CSaisie::_TronqueValAffPourTailleMax(const wchar_t*& pszTexte, CTString* psTampon) {
    const int nMax = nGetTailleMaxSaisie();
    if (bMultiligne() || nMax <= 0 || !pszTexte || !*pszTexte) return;
    if (static_cast<long>(std::wcslen(pszTexte)) <= nMax) return;
    psTampon->Set(pszTexte, static_cast<unsigned long>(nMax));
    pszTexte = psTampon->pszGet();
}

int CSaisie::_nInsereTexteAt(const wchar_t* pszTexte, int nPosition) {
    CTString sInsere(pszTexte ? pszTexte : L"");
    if (!bMultiligne()) {
        const long nFinLigne = sInsere.nPosParmi(L"\r\n");
        if (nFinLigne >= 0) sInsere.Tronque(nFinLigne);
    }
    CTString sTexte;
    GetTextAffiche(&sTexte);
    const long nLongueur = sTexte.nTaille();
    const long nPos = std::clamp<long>(nPosition, 0, nLongueur);
    const int nMax = nGetTailleMaxSaisie();
    if (nMax > 0 && nLongueur + sInsere.nTaille() > nMax) {
        const long nPlace = nMax - nLongueur;
        if (nPlace <= 0) return 0;
        sInsere.Tronque(nPlace);
    }
    CTString sResultat = sTexte.clMilieu(0, nPos);
    sResultat.Add(sInsere.pszGet());
    sResultat.Add(sTexte.clMilieu(nPos).pszGet());
    SetTextAffiche(sResultat.pszGet(), 1);
    return static_cast<int>(sInsere.nTaille());
}

// ---------------------------------------------------------------------------
// Commands and clipboard

void CSaisie::_CMD_Annuler() {
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vExeCmdAnnuler();
}

void CSaisie::_CMD_Copier() {
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vExeCmdCopier();
}

namespace {
namespace clavier_saisie {
// A command of the view that tells whether it changed the text; a change
// it reports is a change by the user.
void CommandeQuiModifie(CSaisie* pcl, IVueChampSaisie* pi, void (IVueChampSaisie::*pfn)(int*)) {
    if (!pi) return;
    int bChange = 0;
    (pi->*pfn)(&bChange);
    if (bChange) pcl->onModification(CSaisie::MODIF_PAR_UTILISATEUR, nullptr, nullptr, nullptr, -1);
}
}  // namespace clavier_saisie
}  // namespace

void CSaisie::_CMD_Couper() { CommandeQuiModifie(this, _piGetVueTexte(), &IVueChampSaisie::vExeCmdCouper); }
void CSaisie::_CMD_Coller() { CommandeQuiModifie(this, _piGetVueTexte(), &IVueChampSaisie::vExeCmdColler); }
void CSaisie::_CMD_Supprimer() { CommandeQuiModifie(this, _piGetVueTexte(), &IVueChampSaisie::vExeCmdSupprimer); }

void CSaisie::_CMD_CollerSansFormat() {
    QClipboard* pClip = QGuiApplication::clipboard();
    if (!pClip || !_piGetVueTexte()) return;
    const std::wstring s = pClip->text().toStdWString();
    if (s.empty()) return;
    CTString sColle(s.c_str());
    // A single line takes no line break; the maximum size cuts the rest.
    if (!bMultiligne()) SansFinDeLigne(&sColle);
    _TronqueValPressePapierPourTailleMax(&sColle);
    RemplaceTexteSelection(sColle.pszGet(), 0);
    onModification(MODIF_PAR_UTILISATEUR, nullptr, nullptr, nullptr, -1);
}

namespace {
namespace clavier_saisie {
std::tm stMaintenantLocal() {
    const std::time_t t = std::time(nullptr);
    std::tm st{};
    localtime_r(&t, &st);
    return st;
}
}  // namespace clavier_saisie
}  // namespace

void CSaisie::_CMD_InsereDateDuJour() {
    const std::tm st = stMaintenantLocal();
    wchar_t sz[32];
    std::swprintf(sz, 32, L"%04d%02d%02d", st.tm_year + 1900, st.tm_mon + 1, st.tm_mday);
    _CMD_InsereDateOuHeureCourante(sz, 1);
}

void CSaisie::_CMD_InsereHeureCourante() {
    const std::tm st = stMaintenantLocal();
    wchar_t sz[32];
    std::swprintf(sz, 32, L"%02d%02d%02d", st.tm_hour, st.tm_min, st.tm_sec);
    _CMD_InsereDateOuHeureCourante(sz, 0);
}

void CSaisie::_CMD_InsereDateOuHeureCourante(const wchar_t* pszValeur, int bDate) {
    CMasqueDateHeure* pclDateControle = m_pclMasque ? m_pclMasque->pclCastToMasqueDate() : nullptr;
    const wchar_t* pszMasque = pclDateControle ? pclDateControle->pszGetMasqueDateSelonSaisie(false) : nullptr;
    CMasqueDateHeure clMasque(pszMasque && *pszMasque ? pszMasque : L"UseSystemMask", bDate ? 1 : 0,
                              bDate ? L"AAAAMMJJ" : L"HHMMSS");
    clMasque.vSetInfoLangueMasque(vpiGetInfoLangue(), 0, vnGetCodePagePourMasque());
    CTString sTexte;
    clMasque.Formate(pszValeur ? pszValeur : L"", &sTexte, this);
    SetTextAffiche(sTexte.pszGet(), 1);
    ChangeSelection(static_cast<unsigned>(sTexte.nTaille()), static_cast<unsigned>(sTexte.nTaille()), 1);
    onModification(MODIF_PAR_UTILISATEUR, nullptr, nullptr, nullptr, -1);
}

void CSaisie::SimuleSaisieDeTexte(const wchar_t* pszTexte) {
    if (!pszTexte) pszTexte = L"";
    CTString sTexte(pszTexte);
    if (m_eTypeSaisie == TYPESAISIE_DATE && std::wcslen(pszTexte) == 1 && m_pclMasque) {
        unsigned nDebut = 0, nFin = 0;
        GetSelection(&nDebut, &nFin);
        GetTextAffiche(&sTexte);
        int nCaractere = pszTexte[0];
        int bChange = 0;
        if (!m_pclMasque->vbAccepteSaisie(&nCaractere, &nDebut, &nFin, &sTexte, &bChange,
                                          _pclGetCallerPourMosaMasque()))
            return;
    }
    SetTextAffiche(sTexte.pszGet(), 1);
    const int nPos = static_cast<int>(std::wcslen(pszTexte));
    ChangeSelection(static_cast<unsigned>(nPos), static_cast<unsigned>(nPos), 1);
    AffichageVersValeurInterne();
    m_sTexteSaisieAssistee.Set(pszTexte);
}

// ---------------------------------------------------------------------------
// Mouse and focus

bool CSaisie::bPrendFocus() {
    if (gpclExe && (gpclExe->m_dwOptionFocus & 0x1)) return false;
    if (bIsGrayed()) return false;
    if (m_pclCombo && !m_pclCombo->bIsEnabled() && m_pclCombo->vbDesactiveFilsSiInactif(this)) return false;
    if (bIsEnabled()) return true;
    return CChamp::bPrendFocus();
}

void CSaisie::onClicGauche(const CInfoEveSouris& clClic) {
    const bool bAvaitFocus = bIHaveFocus();
    if (!bPrendFocus()) return;
    CTientChamp clTient(this);
    if (m_pclCombo && vbClientTransparent()) Invalidate(nullptr, INVALIDE_CLIENT);
    auto PasseAuNatif = [&] {
        m_bClicEnCours = 1;
        if (CVueChampSaisie_QT* pclVue = pclGetVueSaisie()) pclVue->AppelleMousePressChampSysteme(clClic);
        m_bClicEnCours = 0;
    };
    bool bPrendLeFocus = !bAvaitFocus;
    if (bAvaitFocus) {
        PasseAuNatif();
        bPrendLeFocus = _bEnEntreeDeColConteneur();
    }
    if (bPrendLeFocus) {
        CChamp* pclPrecedent = nullptr;
        if (!bSetFocus(3, &pclPrecedent)) return;
        PasseAuNatif();
        if (pclPrecedent && pclPrecedent != this) pclPrecedent->vOnPostPerteFocus();
        vOnPostGainFocus();
        if (bIsEnabled() && !m_byCaretPlaceParFormat && m_bEffacementAuto) SelectionneTout(0);
    }
    if (bAvaitFocus && bVivant() && bIHaveFocus() && bEstVide() && vbFaaSauveSaisieDansListe() &&
        !bListeDDFaaSauveSaisieEstOuverte())
        OuvreListeDDFaaSauveSaisie(0);
}

void CSaisie::onTripleClic(const CInfoEveSouris&) { SelectionneTout(1); }

// ---------------------------------------------------------------------------
// Where the edit stands

bool CSaisie::_bEstSaisieLoupe() { return m_piTable && m_piTable->pclGetSaisieLoupe() == this; }

bool CSaisie::_vbMenuCtxParDefautExiste() { return !sGetMenuContextuel().bEstEgalI(L"<NO FAA MENU>"); }
