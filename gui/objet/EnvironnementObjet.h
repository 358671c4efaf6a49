// What objects with code need of the classes around them: their main
// window and window part, the application object, the Qt back end's focus
// and the table and looper controls. The windows and the application object
// implement these hooks (one module-wide instance, set with
// CObjetAPCodeOBJ::s_SetEnvironnement); until they do, every hook answers
// its neutral value and event code runs straight through the virtual
// machine. Windows and window parts pass as opaque pointers.
#pragma once
#include <cstdint>

enum ePORTEE_WARNING_EXEC : int32_t;
class CFenCommun;
class CFenPrincipale;
class CObjetAPCodeOBJ;
class CXError;
class QWidget;

// The application's pending request to resume input: the object (not
// referenced) and the command (1 RepriseSaisie, 2 EcranPremier, 3 DonneFocus).
struct STSauvePRS {
    CObjetAPCodeOBJ* pclObjet = nullptr;
    int32_t nCommande = 0;
};

class IEnvironnementObjet {
public:
    virtual ~IEnvironnementObjet() = default;

    // ---- Window part and main window ----
    // The main window of a window part, or null.
    virtual CFenPrincipale* pclGetFenPrincipale(CFenCommun*) { return nullptr; }
    // The main window seen as an object with code, or null.
    virtual CObjetAPCodeOBJ* pclGetObjetFenetre(CFenPrincipale*) { return nullptr; }
    virtual bool bFenVivante(CFenPrincipale*) { return false; }
    virtual bool bFenModeEdition(CFenPrincipale*) { return true; }
    virtual bool bFenInitOK(CFenPrincipale*) { return false; }
    // Whether the window is applying one of its layouts (its controls'
    // sizes then leave their anchoring references alone).
    virtual bool bFenInAppliqueAgencement(CFenPrincipale*) { return false; }
    // The window's VGA factor (a percentage; 0 when it gives none), and a
    // control's own one.
    virtual int nGetFacteurVgaFen(CFenPrincipale*) { return 0; }
    virtual int nGetFacteurVgaEdChamp(CObjetAPCodeOBJ*) { return 0; }
    // Sets the window's record of the control that opened a context menu
    // (null clears it).
    virtual void SetFenChampMenuContextuel(CFenPrincipale*, CObjetAPCodeOBJ*) {}
    // The window's check before an object's event code runs.
    virtual bool bFenPreExecutePcode(CFenPrincipale*, CObjetAPCodeOBJ*, int /*nEvenement*/, int) { return true; }
    // The cause of the focus move under way, and its target (null clears).
    virtual void SetFenCauseFocus(CFenPrincipale*, int) {}
    virtual void SetFenCibleFocus(CFenPrincipale*, CObjetAPCodeOBJ*) {}
    // One more and one less reference on a window part; whether it lives;
    // its state (0 active ... 4 greyed). They answer from the window part
    // itself through the hooks the window part installs (s_SetCrochetsFenCommun);
    // without them: nothing, false and 0.
    virtual void AddRefFenCommun(CFenCommun* pclFen);
    virtual void ReleaseFenCommun(CFenCommun* pclFen);
    virtual bool bFenCommunVivante(CFenCommun* pclFen);
    virtual int nGetEtatFenCommun(CFenCommun* pclFen);
    // What the window part gives the hooks above: the object model cannot
    // see its class. Null removes them. The caller keeps the record alive.
    struct STCrochetsFenCommun {
        void (*pfnAddRef)(CFenCommun*);
        void (*pfnRelease)(CFenCommun*);
        bool (*pfnVivante)(CFenCommun*);
        int (*pfnEtat)(CFenCommun*);
    };
    static void s_SetCrochetsFenCommun(const STCrochetsFenCommun* pst);

    // ---- Application object ----
    virtual CFenPrincipale* pclGetFenActive() { return nullptr; }
    // Makes the window active; false when it cannot become active or died.
    virtual bool bSetFenActive(CFenPrincipale*) { return false; }
    // The widget recorded as receiving the focus (null clears).
    virtual QWidget* pGetWidgetRecoitFocus() { return nullptr; }
    virtual void SetWidgetRecoitFocus(QWidget*) {}
    virtual STSauvePRS stGetRepriseSaisie() { return {}; }
    virtual void SetRepriseSaisie(const STSauvePRS&) {}
    // Runs an event code of the object (the window part's ExecutePCode):
    // here straight through the object's virtual machine.
    virtual void ExecutePCode(CObjetAPCodeOBJ* pclObjet, int nEvenement, int nParametre, CXError* pclErreur);
    // A run-time warning about an object (CObjetAPCodeOBJ::LeveWarningExecChamp):
    // its scope, its number and the warning itself, message formatted, at
    // the non-fatal level. Here: posted to the object's virtual machine
    // (nothing without one).
    virtual void LeveWarningExec(CObjetAPCodeOBJ* pclObjet, ePORTEE_WARNING_EXEC ePortee, int nWarning,
                                 CXError& clWarning);

    // ---- Qt back end ----
    // The widget that has the keyboard focus, or null; gives it the focus.
    virtual QWidget* pGetFenetreFocus() { return nullptr; }
    virtual void DonneFocus(QWidget*) {}
    // The control that owns a widget, or null.
    virtual CObjetAPCodeOBJ* pclGetChampDeWidget(QWidget*) { return nullptr; }
    // The control takes the focus itself.
    virtual void ChampPrendFocus(CObjetAPCodeOBJ*) {}

    // ---- Tables and loopers ----
    // The table of a column, or null.
    virtual CObjetAPCodeOBJ* pclGetTableDeColonne(CObjetAPCodeOBJ*) { return nullptr; }
    // Whether the table is closing the input of a row after a click.
    virtual bool bTableFermeSaisieApresClic(CObjetAPCodeOBJ*) { return false; }
    // The looper a control lies in, or null; moves the looper's input to it.
    virtual CObjetAPCodeOBJ* pclGetLooperDeChamp(CObjetAPCodeOBJ*) { return nullptr; }
    virtual void LooperDeplaceSaisie(CObjetAPCodeOBJ* /*pclLooper*/, CObjetAPCodeOBJ* /*pclChamp*/) {}
};
