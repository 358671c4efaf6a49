// What the option-running tests ask of the window or control a menu was
// opened on: its answers to an automatic option (the one of nIdAuto), to
// the focus hand-over (bAccepteSortie) and the re-entry afterwards, each
// written to the test's journal ("auto 12", "sortie", "entree 7"), and a
// code context of its own when piVMPropre is set.
#pragma once
#include <string>
#include <vector>

class IVM;

namespace kvmenuessai {

template <class TBase>
class CReponsesMenuEssai : public TBase {
public:
    template <class... TArgs>
    explicit CReponsesMenuEssai(std::vector<std::string>* pJournal, TArgs&&... args)
        : TBase(static_cast<TArgs&&>(args)...), m_pJournal(pJournal) {}
    bool bAccepteSortie = true;
    int nIdAuto = -1;
    IVM* piVMPropre = nullptr;

    IVM* piGetVM() override { return piVMPropre ? piVMPropre : TBase::piGetVM(); }
    bool vbGestionMenuCtxAuto(int nId) override {
        m_pJournal->push_back("auto " + std::to_string(nId));
        return nId == nIdAuto;
    }
    bool _vbAccepteSortie() override {
        m_pJournal->push_back("sortie");
        return bAccepteSortie;
    }
    bool _vbAccepteEntree(int nCause) override {
        m_pJournal->push_back("entree " + std::to_string(nCause));
        return true;
    }

protected:
    std::vector<std::string>* m_pJournal;
};

}  // namespace kvmenuessai
