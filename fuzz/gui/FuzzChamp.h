// The small control the container targets create from a stream: no screen,
// and a record of name, tab order and z-order; with the creation function
// that makes one for the type ids 2 to a given last one and nothing for the
// others. Defined inline: the targets that share a program share it.
#pragma once
#include <cstdint>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"

// A control without screen; its record: name, tab order, z-order.
class CChampFuzz : public CChamp {
public:
    explicit CChampFuzz(int nId) : m_nId(nId) {}
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return m_nId; }
    uint32_t dwGetId() override { return static_cast<uint32_t>(m_nId); }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }
    void _vSerialize(CKVBuffer& b, const COptionsSerializeObj& o) override {
        if (o.nMode != 1) b << static_cast<int32_t>(dwGetIdSerial());
        CTString s;
        s.Set(pszGetName() ? pszGetName() : L"");
        b << s << static_cast<int32_t>(nGetTabOrder()) << static_cast<int32_t>(nGetZOrder());
    }
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj&) override {
        CTString s;
        b >> s;
        int32_t nTab = 0, nZ = 0;
        b >> nTab >> nZ;
        SetName(s.pszGet());
        SetTabOrderDirect(nTab);
        SetZOrderDirect(nZ);
    }

private:
    int m_nId;
};

// The container's creation function: a CChampFuzz for the type ids 2 to
// nDernier, nothing for the others (the factory's refusal paths).
template <int nDernier>
CChamp* pclCreeChampFuzz(int nId) {
    return nId >= 2 && nId <= nDernier ? new CChampFuzz(nId) : nullptr;
}

// The record an object writes (its _vSerialize) in that mode, as bytes.
template <class T>
std::vector<uint8_t> EcritFuzz(T& cl, int nMode) {
    CKVBuffer t;
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    cl._vSerialize(t, clOptions);
    return std::vector<uint8_t>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

// Set when a test control's own record (read with the buffer's plain
// readers) ended a container's reading: its errors are its own, not the
// container reader's. Cleared by the target before each input.
inline bool gbErreurDansChampFuzz = false;

// A CChampFuzz that marks the errors its own record raises.
class CChampPartieFuzz final : public CChampFuzz {
public:
    explicit CChampPartieFuzz(int nId) : CChampFuzz(nId) {}
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& o) override {
        try {
            CChampFuzz::_vDeserialize(b, o);
        } catch (const CXError&) {
            gbErreurDansChampFuzz = true;
            throw;
        }
    }
};

// The container's creation function for such controls (type ids 2 to 10).
inline CChamp* pclCreeChampPartieFuzz(int nId) { return nId >= 2 && nId <= 10 ? new CChampPartieFuzz(nId) : nullptr; }
