// The one operation of a control's language object (the GUI's IObjetAPCode,
// gui/objet/IObjetAPCode.h) that a module without the GUI calls: its
// generic interfaces, at slot 35. The slots before it are fillers that keep
// the position and are never called. Interface 1 of an image or chart
// control is its image object (IImageKL, one reference for the caller).
#pragma once

#define KV_OAPG_R(n) virtual void IObjetAPCodeReserved##n() {}

class IObjetAPCodeGenerique {
public:
    KV_OAPG_R(0) KV_OAPG_R(1) KV_OAPG_R(2) KV_OAPG_R(3) KV_OAPG_R(4) KV_OAPG_R(5) KV_OAPG_R(6) KV_OAPG_R(7)
    KV_OAPG_R(8) KV_OAPG_R(9) KV_OAPG_R(10) KV_OAPG_R(11) KV_OAPG_R(12) KV_OAPG_R(13) KV_OAPG_R(14)
    KV_OAPG_R(15) KV_OAPG_R(16) KV_OAPG_R(17) KV_OAPG_R(18) KV_OAPG_R(19) KV_OAPG_R(20) KV_OAPG_R(21)
    KV_OAPG_R(22) KV_OAPG_R(23) KV_OAPG_R(24) KV_OAPG_R(25) KV_OAPG_R(26) KV_OAPG_R(27) KV_OAPG_R(28)
    KV_OAPG_R(29) KV_OAPG_R(30) KV_OAPG_R(31) KV_OAPG_R(32) KV_OAPG_R(33) KV_OAPG_R(34)
    // 35: generic interface n, one reference for the caller; null when the
    // object has none.
    virtual void* vpiGetInterfaceGenerique(int n) { return nullptr; }

    // The slot of the operation in the object's table.
    static constexpr int SLOT_INTERFACE_GENERIQUE = 35;

protected:
    ~IObjetAPCodeGenerique() = default;
};

#undef KV_OAPG_R
