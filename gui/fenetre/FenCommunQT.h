// The Qt side of the portable window and control part: CFenCommunQT joins
// CFenQT (the widget) with CFenCommun and carries out on the widget the
// screen operations CFenCommun declares: creating the on-screen widget,
// position, size and its limits, visibility, enabling and state, the focus
// test, hit testing, text measuring and the property that freezes drawing.
// Every operation that touches the widget first tests bVivant; without a
// widget only the stored values change. The main window and the control
// base derive from it and say which widget to create (vpclCreeDispatcherQT).
#pragma once

#include "gui/fenetre/FenCommun.h"
#include "gui/fenetre/FenQT.h"

class CControleurBase_QT;
class CIObjetAPCodeOBJ;
class CVueBase_QT;
class IPolice;

class CFenCommunQT : public CFenQT, public CFenCommun {
public:
    // Qt's limit of a widget size: no maximum.
    static constexpr int32_t TAILLE_MAX_QT = 2147483647;
    // The maximum given to a widget whose object has none.
    static constexpr int32_t TAILLE_MAX_SANS_LIMITE = 20000;

    CFenCommunQT() = default;
    // Destroys the aggregate, then the portable part, then the Qt part
    // (which unbinds and deletes a widget still held).
    ~CFenCommunQT() override;

    // ---- Virtual operations, in slot order (the first five those of CObjet) ----
    void XAssertValid() const override {}
    // Creates the aggregate when there is none, adds a reference, answers it.
    void* pIQueryInterface() override;
    void AddRef() override { CFenCommun::AddRef(); }
    // Deletes the object when the count drops from 1 to 0; the new count.
    int nRelease() override { return CFenCommun::nRelease(); }
    // The language aggregate, with a back pointer to the object.
    void CreateAgregat() override;
    void vNotifieDetruit() override { CFenQT::vNotifieDetruit(); }
    void Invalidate(const tagRECT* pRect, unsigned nFlags) override { CFenQT::Invalidate(pRect, nFlags); }
    QWidget* vpclGetWidgetPourTabulation() override { return CFenQT::vpclGetWidgetPourTabulation(); }
    CFenCommun* vpclGetFenCommun() override { return this; }
    // A plain style with no font context.
    int hResCreateStyle() override;
    int InitSurOnCreate(int*, unsigned long, long) override { return 0; }
    void vTermSurOnDestroy() override {}
    // Creates the widget, gives it its geometry and visibility, runs the
    // controller's and view's initialisations and binds it in the widget
    // table. 0 when the class creates no widget (view and controller are
    // made by then). The text is not used.
    bool vbCreeALEcranGenerique(const CInfoCreationFen& clInfo, int bAffiche, CTString* psTexte,
                                tagRECT* prc) override;
    void SetPosition(int nX, int nY) override;
    // Negative sizes count as 0; the widget's limits follow the object's
    // (20000 when it has none) and never cut the size asked.
    void SetSize(int nLargeur, int nHauteur) override;
    // Windows show commands: 0 hide, 1 normal, 2/6/11 minimised, 3
    // maximised, 4/7/8 show, 5/9/10 show when the object is visible.
    void ShowWindow(int nCommande) override;
    void EnableWindow(int bActive) override;
    bool bIsWindowEnabled() override;
    // Greyed states are drawn by the view: a state never disables the widget.
    void SetState(FEN_ETAT eEtat) override;
    void GetCadreInterne(tagRECT* prc) override;
    void DonneTailleCorrecte(tagRECT*) override {}
    // The size the text needs in the object's font, in the object's size;
    // several lines with the flag or when the text holds CR or LF. 1; 0
    // when no painter can measure.
    bool _vbGetTailleTexte(const wchar_t* pszTexte, tagSIZE* pstTaille, int bMultiLigne) override;
    void* piCreeTableFaa() override { return nullptr; }
    bool bVivant() override { return m_pWidget != nullptr; }
    CFenCommunWin32* vpclCastToFenCommunWin32() override { return nullptr; }
    void MAJZoneNC() override {}
    bool bPtInwindow(int nX, int nY) override;
    // Whether the application's focus widget is the tab-order widget.
    bool bIHaveFocus() override;
    QWidget* pGetFenetre() override { return m_pWidget; }
    // Stores the visibility (the visible and applied flags) and shows or
    // hides the widget by it, unless drawn as a looper row.
    void SetVisible(int bVisible, void** ppReserve, void* hApres) override;
    // After a Qt resize: the client size (the widget's when it exists) and
    // the style's frame.
    void TraiteOnSize(int nLargeur, int nHauteur) override;
    void _CheckDestroyWndOnDelete() override {}
    using CObjetAPCodeOBJ::vbOwnHwnd;
    virtual bool vbOwnHwnd(QWidget* pWidget) { return pWidget && pWidget == m_pWidget; }
    // AffichageActif: false freezes drawing (bit 0x40 of the flags).
    void xSet_PropAffichageActif(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAffichageActif(CAny* pclResultat, const STProp* pstProp) override;
    // The aggregate's interface with one more reference.
    void* PIGetInterface() override;
    // The class's widget (a dispatcher widget), built on the record's parent;
    // the controller and the view may be null.
    virtual QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                          CVueBase_QT* pclVue) = 0;

protected:
    // The object's painter font for measuring (counted), or null: the
    // scratch painter's default font is used then.
    virtual IPolice* _piGetPolicePeintre() { return nullptr; }

    CIObjetAPCodeOBJ* m_pclAgregatLangue = nullptr;  // owned
};
