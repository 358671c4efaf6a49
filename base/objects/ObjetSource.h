// The source side of a value binding (see ObjetCible.h): the binding object
// of the virtual machine is created on the first request.
#pragma once
#include <cstdint>

#include "base/abi/IObjetBase.h"

class CObjetSource : public IObjetSource {
public:
    CObjetSource() = default;
    CObjetSource(const CObjetSource&) = delete;
    CObjetSource& operator=(const CObjetSource&) = delete;
    // Releases the binding.
    ~CObjetSource() override;

    int vnGetVersionIObjetSource() override;
    // The binding (created through the global factory when needed) with one
    // more reference; null when no factory gives one.
    ILiaisonSource* vpiGetILiaisonSource() override;
    // Tells the binding to unbind, releases and forgets it.
    void SupprimeLiaison();

    bool bAvecLiaison() const { return m_piLiaison != nullptr; }
    uint32_t dwGetMotLiaison() const { return m_dwLiaison; }

private:
    ILiaisonSource* m_piLiaison = nullptr;
    uint32_t m_dwLiaison = 0;
};
