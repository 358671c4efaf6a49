// The operations of a control's language object (the GUI's IObjetAPCode,
// gui/objet/IObjetAPCode.h, or a page object's) that a module without the
// GUI calls, each at its slot in that interface: the row sub-object at 9,
// the family and the object identifier at 20 and 21, the generic
// interfaces at 35. The other slots are fillers that keep the positions and
// are never called. Interface 1 of an image or chart control is its image
// object (IImageKL, one reference for the caller).
#pragma once

class CXError;

#define KV_OAPG_R(n) virtual void IObjetAPCodeReserved##n() {}

class IObjetAPCodeGenerique {
public:
    KV_OAPG_R(0) KV_OAPG_R(1) KV_OAPG_R(2) KV_OAPG_R(3) KV_OAPG_R(4) KV_OAPG_R(5) KV_OAPG_R(6) KV_OAPG_R(7)
    KV_OAPG_R(8)
    // 9: the sub-object of index n (a row of a list, 1-based), as the
    // object's gate takes it; null when there is none.
    virtual void* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) { return nullptr; }
    KV_OAPG_R(10) KV_OAPG_R(11) KV_OAPG_R(12) KV_OAPG_R(13) KV_OAPG_R(14)
    KV_OAPG_R(15) KV_OAPG_R(16) KV_OAPG_R(17) KV_OAPG_R(18) KV_OAPG_R(19)
    // 20: the object's family (0 a window's, 1 a page's).
    virtual int eGetFamille() { return -1; }
    // 21: the object identifier of its kind (7 a list box).
    virtual int nGetIDObjet() { return 0; }
    KV_OAPG_R(22) KV_OAPG_R(23) KV_OAPG_R(24) KV_OAPG_R(25) KV_OAPG_R(26) KV_OAPG_R(27) KV_OAPG_R(28)
    KV_OAPG_R(29) KV_OAPG_R(30) KV_OAPG_R(31) KV_OAPG_R(32) KV_OAPG_R(33) KV_OAPG_R(34)
    // 35: generic interface n, one reference for the caller; null when the
    // object has none.
    virtual void* vpiGetInterfaceGenerique(int n) { return nullptr; }

    // The slot of the operation in the object's table.
    static constexpr int SLOT_SOUS_OBJET_INDICE = 9;
    static constexpr int SLOT_FAMILLE = 20;
    static constexpr int SLOT_ID_OBJET = 21;
    static constexpr int SLOT_INTERFACE_GENERIQUE = 35;
    static constexpr int FAMILLE_FENETRE = 0;
    static constexpr int FAMILLE_PAGE = 1;
    static constexpr int ID_LISTE = 7;

protected:
    ~IObjetAPCodeGenerique() = default;
};

#undef KV_OAPG_R
