// The pane membership of one control (CVoletlDuChamp), held by value in the
// control base: the pane of a control with panes whose container holds the
// control, and, for a control shown on several panes of the same tab
// control, the list of those panes. Such a control exists once and moves
// into each listed pane as it becomes active. It reads and writes the
// control's pane property (Volet) and its part of the control record, and
// gives the comparison by which a pane renumbers its controls' z-orders.
//
// Pane numbers in the language count from 1; the list holds indices from 0.
#pragma once
#include <cstdint>

class CAny;
class CChamp;
class CChampAVoletBase;
class CConteneurChamp;
class CKVBuffer;
class CVoletBase;
class CXError;
template <typename T>
class CTTableau;

class CVoletlDuChamp {
public:
    // No pane, no list.
    CVoletlDuChamp() = default;
    ~CVoletlDuChamp();
    // Owns its list: copied with CopieFrom only.
    CVoletlDuChamp(const CVoletlDuChamp&) = delete;
    CVoletlDuChamp& operator=(const CVoletlDuChamp&) = delete;

    // The control was given a container: its pane becomes the container's
    // pane (null for a container that is no pane, or no container).
    void SetConteneur(CConteneurChamp* pclConteneur);
    CVoletBase* pclGetVoletCourant() const { return m_pclVoletCourant; }
    // The current pane's index; 0 without a pane.
    int _nGetNumVoletCourant() const;
    // The current pane's parent; null without a pane or without a parent.
    CChampAVoletBase* _pclGetOnglet() const;

    // ---- The list ----
    void _CreeTabVoletsiinexistant();
    // Appends an index, creating the list.
    void _AddVolet(int nIndice);
    // Frees the list: the control is on one pane only.
    void _SupprimeToutVolet();
    // The list exists, even empty.
    bool bMultiVolet() const { return m_ptabVolets != nullptr; }
    // The index is listed (false without a list or with an empty one).
    bool bEstVisibleDansVolet(int nIndice) const;
    int nGetNbVolet() const;
    // Entry i of the list; -1 outside it.
    int nGetVolet(int i) const;

    // ---- Records ----
    // The 32-bit count of listed panes (0 without a list), then each index.
    void Serialise(CKVBuffer& clBuffer) const;
    // Replaces the list; a count below 1 leaves no list. A count the bytes
    // left cannot hold throws module error 10011 (bytes left, bytes
    // announced) with the reader at the end and no list.
    void Deserialise(CKVBuffer& clBuffer);
    // The other's list, through its record. The current pane is kept.
    void CopieFrom(const CVoletlDuChamp& clAutre);

    // ---- The Volet property ----
    // A value of a non-numeric type whose text holds a comma is a list of
    // pane numbers; any other value is one pane number. False with the
    // error filled (when given) for a number that is not valid.
    bool bSetPropVolet(CChamp* pclChamp, const CAny& clValeur, CXError* pclErreur);
    // With a non-empty list, the listed numbers joined by "," ("1,3");
    // otherwise the current pane's number (1 for a control on no pane).
    void GetPropVolet(CAny* pclResultat) const;
    // A control on a pane with a parent accepts 1 to the parent's number of
    // panes, else error 10015 (the number, the parent's name, the number of
    // panes plus one); a control on no pane accepts only 0, else error 10668.
    bool _bNumVoletEstValide(int nNumero, CXError* pclErreur) const;

    // Moves the control to pane nIndice of its current pane's parent;
    // nothing without a current pane or a parent. The pane property's
    // decisions to move a control all go through here. The control makes
    // the move (CChamp::_ChangeVolet); a hook, when set, takes it instead,
    // so that the decisions can be watched without panes.
    void _ChangeVolet(CChamp* pclChamp, int nIndice);
    using PFN_CHANGEVOLET = void (*)(CChamp* pclChamp, CChampAVoletBase* pclOnglet, int nIndice);
    static void s_SetCrochetChangeVolet(PFN_CHANGEVOLET pfn);

    // ---- Z-order renumbering ----
    // qsort-style comparison of two entries of an array of controls: by
    // z-order ascending, a z-order of 0 or less counting as the largest
    // (such controls sort last); equal z-orders by their place in the array.
    static int nCompareZOrderPourReforce(CChamp* const* ppA, CChamp* const* ppB);
    // Sorts an array of controls with that comparison, in place and only
    // ever comparing neighbours, so that equal z-orders keep their order
    // whatever the library's sort would do with the tie on places.
    static void TrieZOrderPourReforce(CChamp** ppChamps, int nNbChamp);

private:
    bool _bSetPropVoletSimpleInt(CChamp* pclChamp, int nNumero, CXError* pclErreur);
    bool _bSetPropvoletMultiStr(CChamp* pclChamp, const wchar_t* pszTexte, CXError* pclErreur);

    CTTableau<int>* m_ptabVolets = nullptr;  // owned; null when not on several panes
    CVoletBase* m_pclVoletCourant = nullptr;  // not counted
};
