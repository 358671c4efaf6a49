// The part of an interface aggregate that windows and controls share:
// CIFenCommunT<TInterface, TObjet> implements every slot of IFen and
// IFenCommun whose answer is the same for a window and a control, each by
// calling the operation of that name on the object (TObjet: CChamp,
// CFenPrincipale); the IObjet, IObjetAPCode and IObjetAPCodeOBJTable slots
// are the table every aggregate shares (CIObjetAPCodeOBJTableT,
// gui/objet/CIObjetAPCodeOBJTableT.h), called on the object as TObjet has
// them. It holds the back pointer to the object (not counted, not owned)
// and nothing else.
//
// The aggregates derive from it: CIChampT (gui/champ/IChamp.h) for
// controls, CIFenPrincipale (gui/champ/CIFenPrincipale.h) for main windows.
// Each adds its interface's own slots and the few common ones a window and
// a control answer differently (Destroy, nGetLargeur, nGetHauteur,
// nGetLargeurInitiale, eGetState).
//
// TInterface derives from IFenCommun; its slots keep their places. The
// overriders of the second pointer's slots (the shared table's) take
// entries of their own in the first table, after the interface's slots,
// the destructor first among them, as they did when each aggregate
// declared them itself. Members are in gui/champ/CIFenCommunT_impl.h,
// instantiated once for each interface next to the aggregate that uses it.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/objet/CIObjetAPCodeOBJTableT.h"
#include "gui/objet/IObjetAPCode.h"

template <class TInterface, class TObjet>
class CIFenCommunT : public CIObjetAPCodeOBJTableT<TInterface, CIFenCommunT<TInterface, TObjet>> {
public:
    explicit CIFenCommunT(TObjet* pclObjet);
    // Frees the aggregate only.
    ~CIFenCommunT() override;
    CIFenCommunT(const CIFenCommunT&) = delete;
    CIFenCommunT& operator=(const CIFenCommunT&) = delete;

    // IFen
    int Create(const wchar_t* pszNom, unsigned int nStyle, RECT rc, HWND_CHAMP hParent, HMENU_CHAMP hMenu,
               HINSTANCE_CHAMP hInstance) override;
    uint32_t dwGetId() override;
    // IFenCommun
    HWND_CHAMP hGetHwnd() override;
    int bCreeALEcran(HWND_CHAMP hParent, int n) override;
    void SetPosition(int nX, int nY) override;
    void SetPositionInitialeEd(int nX, int nY) override;
    void SetSize(int nLargeur, int nHauteur) override;
    void SetSizeInitialeEd(int nLargeur, int nHauteur) override;
    int nGetPosX() override;
    int nGetPosY() override;
    int nGetPosXInitial() override;
    int nGetPosYInitial() override;
    int nGetHauteurInitiale() override;
    int nGetLargeurInt() override;
    int nGetHauteurInt() override;
    void GetOffsetZoneClient(int* pnX, int* pnY) override;
    void ShowWindow(int nCommande) override;
    void EnableWindow(int bActive) override;
    int bIsWindowVisible() override;
    int bIsWindowEnabled() override;
    void SetState(typename TInterface::FEN_ETAT eEtat) override;
    void SetCursor(HCURSOR_CHAMP hCurseur) override;
    void GetCadreInterne(RECT* prc) override;
    void DonneTailleCorrecte(RECT* prc) override;
    int bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement) override;
    void MAJZoneNC() override;
    void ExecutePCode(eID_FEN_TRAITEMENT eEvenement) override;
    void* hGetMemoryDC(CXError* pclErreur) override;
    int nGetNumHelp() override;
    void SetNumHelp(int n) override;
    const uint32_t* pclGetTableWMCodeUtilise() override;
    void AddWMEvent(unsigned int nMessage, IAppelMethode* pi) override;
    int bGetTailleTexte(const wchar_t* psz, tagSIZE* pst, int bMultiLigne) override;
    void GetCheminCleConfiguration(CTString* ps) override;
    void GetCheckSumConfiguration(CTString* ps) override;
    void* PIGetMenuFaa() override;
    void SetPositionEx(int nX, int nY, int n) override;
    void* piCreeTableFaa() override;
    int vbCopieHdcWin32VersChamp(void* hdc, int nX, int nY, CXError* pclErreur) override;
    int vbCodeInitExecuteEntierement() override;
    void vGetNomCompletPourTest(CTString* ps) override;
    void _FC_RESERVED1() override {}
    void _FC_RESERVED2() override {}
    void _FC_RESERVED3() override {}
    void _FC_RESERVED4() override {}
    void _FC_RESERVED5() override {}
    void _FC_RESERVED6() override {}
    void _FC_RESERVED7() override {}
    void _FC_RESERVED8() override {}
    void _FC_RESERVED9() override {}
    void _FC_RESERVED10() override {}
    void _FC_RESERVED11() override {}
    void _FC_RESERVED12() override {}
    void _FC_RESERVED13() override {}
    void _FC_RESERVED14() override {}
    void _FC_RESERVED15() override {}

protected:
    TObjet* const m_pclFenCommun;

private:
    friend class CIObjetAPCodeOBJTableT<TInterface, CIFenCommunT>;
    // The object the object-with-code slots forward to.
    TObjet* pclObjet() const { return m_pclFenCommun; }
};
