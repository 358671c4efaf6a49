#include "gui/fenetre/QTDispatcher.h"

#include "gui/fenetre/FenCommun.h"

void __RemplitModifieurs(QInputEvent* pEvenement, CInfoEveEntreeUtilisateur& clInfo) {
    const Qt::KeyboardModifiers m = pEvenement->modifiers();
    if (m == Qt::NoModifier) {
        clInfo.m_nModifieur = 0;
    } else if (m & Qt::AltModifier) {
        clInfo.m_nModifieur = MODIFIEUR_ALT;
    } else if (m & Qt::ShiftModifier) {
        clInfo.m_nModifieur = MODIFIEUR_SHIFT;
    } else if (m & Qt::ControlModifier) {
        clInfo.m_nModifieur = MODIFIEUR_CONTROL;
    }
    if ((m & Qt::ShiftModifier) && (m & Qt::ControlModifier)) clInfo.m_nModifieursCombines = MODIFIEURS_SHIFT_CONTROL;
}

namespace {
// The client rectangle of the controller's model (widget coordinates) and
// the offset of the client area in an empty drawing context; false without
// a model.
bool _bZoneClient(CControleurBase_QT* pclControleur, CInfoDessin& clDessin, tagRECT& rc) {
    CFenCommun* pclModele = pclControleur ? pclControleur->pclGetModele() : nullptr;
    if (!pclModele) return false;
    CVueBase_QT::s_bCalculeOffsetZoneClient(pclModele, &clDessin, &rc);
    return true;
}

bool _bDans(const tagRECT& rc, int x, int y) { return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom; }
}  // namespace

void __RemplitEvenementSouris(CControleurBase_QT* pclControleur, QMouseEvent* pEvenement, CInfoEveSouris& clInfo) {
    int x = pEvenement->pos().x();
    int y = pEvenement->pos().y();
    CInfoDessin clDessin;
    tagRECT rc{0, 0, 0, 0};
    clInfo.m_bHorsZoneClient = 0;
    if (_bZoneClient(pclControleur, clDessin, rc)) {
        if (_bDans(rc, x, y)) {
            x -= clDessin.nGetOffsetX();
            y -= clDessin.nGetOffsetY();
        } else {
            clInfo.m_bHorsZoneClient = 1;
        }
    }
    clInfo.m_nX = x;
    clInfo.m_nY = y;
    __RemplitModifieurs(pEvenement, clInfo);
    clInfo.m_pclEvenementNatif = pEvenement;
}

void __RemplitEvenementClavier(QKeyEvent* pEvenement, CInfoEveClavier& clInfo) {
    int nFlag = 0;
    clInfo.m_nCharCode = __nConvertitKeyQTVersCharCodeWindows(pEvenement->key(), &nFlag);
    clInfo.m_bVirtualKey = nFlag;
    __RemplitModifieurs(pEvenement, clInfo);
    clInfo.m_pclEvenementNatif = pEvenement;
}

void __RemplitEvenementMolette(QWheelEvent* pEvenement, CInfoEveMolette& clInfo) {
    const QPoint pt = pEvenement->position().toPoint();
    clInfo.m_nX = pt.x();
    clInfo.m_nY = pt.y();
    // Integer division truncates toward zero: -119 is no notch.
    clInfo.m_nCrans = pEvenement->angleDelta().y() / 120;
    clInfo.m_nLignes = clInfo.m_nCrans * 3;
    clInfo.m_bParPage = 0;
    __RemplitModifieurs(pEvenement, clInfo);
    clInfo.m_pclEvenementNatif = pEvenement;
}

void __RemplitEvenementMenuContextuel(CControleurBase_QT* pclControleur, QContextMenuEvent* pEvenement,
                                      CInfoEveContextMenu& clInfo) {
    clInfo.m_pclEvenementNatif = pEvenement;
    clInfo.m_nX = pEvenement->globalPos().x();
    clInfo.m_nY = pEvenement->globalPos().y();
    CInfoDessin clDessin;
    tagRECT rc{0, 0, 0, 0};
    clInfo.m_bHorsZoneClient = 0;
    if (_bZoneClient(pclControleur, clDessin, rc) && rc.left != rc.right && rc.top != rc.bottom &&
        !_bDans(rc, pEvenement->pos().x(), pEvenement->pos().y()))
        clInfo.m_bHorsZoneClient = 1;
}

int __nConvertitKeyQTVersCharCodeWindows(int nKey, int* pnFlag) {
    int nFlagLocal = 0;
    int& nFlag = pnFlag ? *pnFlag : nFlagLocal;
    nFlag = 0;
    switch (nKey) {
        // Characters with a code of their own (no virtual-key flag).
        case '+': return 107;
        case ',': return 44;
        case '-': return 109;
        case '.': return 46;
        case '/': return 111;
        case Qt::Key_multiply: return 106;
        default: break;
    }
    if (nKey >= Qt::Key_F1 && nKey <= Qt::Key_F24) {
        nFlag = 1;
        return 112 + (nKey - Qt::Key_F1);
    }
    int nCode = -1;
    switch (nKey) {
        case Qt::Key_Space: nCode = 32; break;
        case Qt::Key_Escape: nCode = 27; break;
        case Qt::Key_Tab: nCode = 9; break;
        case Qt::Key_Backspace:
        case Qt::Key_Back: nCode = 8; break;
        case Qt::Key_Return: nCode = 13; break;
        case Qt::Key_Insert: nCode = 45; break;
        case Qt::Key_Delete: nCode = 46; break;
        case Qt::Key_Pause: nCode = 19; break;
        case Qt::Key_Print: nCode = 42; break;
        case Qt::Key_Clear: nCode = 12; break;
        case Qt::Key_Home: nCode = 36; break;
        case Qt::Key_End: nCode = 35; break;
        case Qt::Key_Left: nCode = 37; break;
        case Qt::Key_Up: nCode = 38; break;
        case Qt::Key_Right: nCode = 39; break;
        case Qt::Key_Down: nCode = 40; break;
        case Qt::Key_PageUp: nCode = 33; break;
        case Qt::Key_PageDown: nCode = 34; break;
        case Qt::Key_Shift: nCode = 16; break;
        case Qt::Key_Control: nCode = 17; break;
        case Qt::Key_Meta: nCode = 91; break;
        case Qt::Key_NumLock: nCode = 144; break;
        case Qt::Key_ScrollLock: nCode = 145; break;
        // The context-menu key answers 18; Alt itself has no entry.
        case Qt::Key_Menu: nCode = 18; break;
        case Qt::Key_Help: nCode = 47; break;
        case Qt::Key_Kanji: nCode = 25; break;
        case Qt::Key_Hangul: nCode = 21; break;
        case Qt::Key_Select: nCode = 41; break;
        case Qt::Key_Cancel: nCode = 3; break;
        case Qt::Key_Execute: nCode = 43; break;
        case Qt::Key_Sleep: nCode = 95; break;
        default: return nKey;
    }
    nFlag = 1;
    return nCode;
}

int __nConvertitCharCodeWindowsVersKeyQT(int nCode) {
    if (nCode >= 96 && nCode <= 105) return '0' + (nCode - 96);  // keypad digits
    if (nCode >= 112 && nCode <= 135) return Qt::Key_F1 + (nCode - 112);
    switch (nCode) {
        case 3: return Qt::Key_Cancel;
        // Backspace is Qt's Backspace key (Key_Back is the browser's Back).
        case 8: return Qt::Key_Backspace;
        case 9: return Qt::Key_Tab;
        case 12: return Qt::Key_Clear;
        case 13: return Qt::Key_Return;
        case 16:
        case 160: return Qt::Key_Shift;
        case 17:
        case 162: return Qt::Key_Control;
        // Alt (and left Alt) is Qt's Alt key, not the context-menu key.
        case 18:
        case 164: return Qt::Key_Alt;
        case 19: return Qt::Key_Pause;
        case 21: return Qt::Key_Hangul;
        case 25: return Qt::Key_Kanji;
        case 27: return Qt::Key_Escape;
        case 32: return 32;
        case 33: return Qt::Key_PageUp;
        case 34: return Qt::Key_PageDown;
        case 35: return Qt::Key_End;
        case 36: return Qt::Key_Home;
        case 37: return Qt::Key_Left;
        case 38: return Qt::Key_Up;
        case 39: return Qt::Key_Right;
        case 40: return Qt::Key_Down;
        case 41: return Qt::Key_Select;
        case 42: return Qt::Key_Print;
        case 43: return Qt::Key_Execute;
        case 45: return Qt::Key_Insert;
        case 46: return Qt::Key_Delete;
        case 47: return Qt::Key_Help;
        case 91: return Qt::Key_Meta;
        case 95: return Qt::Key_Sleep;
        case 106: return Qt::Key_multiply;
        case 107: return '+';
        case 108: return ',';
        case 109: return '-';
        case 110: return '.';
        case 111: return '/';
        case 144: return Qt::Key_NumLock;
        case 145: return Qt::Key_ScrollLock;
        default: return nCode;
    }
}
