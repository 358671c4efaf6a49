/*
 * Serves one process-wide main model whose factory getters log a short name and return a factory
 * that carries only a name. The settings, the journal and the release count live in a separate
 * static state under one mutex, which the free functions at the end set, read and clear.
 */
#include "host/services/HostMainModel.h"

#include <algorithm>
#include <cwchar>
#include <mutex>

#include "base/abi/IMainModel.h"

namespace kvhost {
namespace {

class CFactoryHote final : public IFactoryModel {
public:
    explicit CFactoryHote(const wchar_t* psz) : m_psz(psz) {}
    const wchar_t* pszGetNomFactoryModel() override { return m_psz; }

private:
    const wchar_t* m_psz;
};

struct CEtatMainModel {
    std::mutex mutex;
    bool bSans = false;
    std::wstring sLibelle;
    std::vector<std::string> journal;
    int nRelease = 0;
};
CEtatMainModel& Etat() {
    static CEtatMainModel s;
    return s;
}
// Takes the mutex itself, and std::mutex is not recursive, so a caller must not hold it already.
void Note(const std::string& s) {
    std::lock_guard<std::mutex> lock(Etat().mutex);
    Etat().journal.push_back(s);
}

class CMainModelHote final : public IMainModel {
public:
    void ReleaseMainModel() override {
        std::lock_guard<std::mutex> lock(Etat().mutex);
        ++Etat().nRelease;
    }
    IFactoryModel* piGetFactoryModelAgenda() override { return pi("Agenda", m_agenda); }
    IFactoryModel* piGetFactoryModelPlanning() override { return pi("Planning", m_planning); }
    IFactoryModel* piGetFactoryModelOlap() override { return pi("Olap", m_olap); }
    IFactoryModel* piGetFactoryGantt() override { return pi("Gantt", m_gantt); }
    IFactoryModel* piGetFactoryDocTexte() override { return pi("DocTexte", m_doc); }
    bool bGetSaisieLibelleOptionnel(IVM* piVM, wchar_t* pszTexte, int nCapacite, CXError*) override {
        // Comes before the lock below for that reason, and records the call even when it then
        // returns false.
        Note("LibelleOptionnel " + std::string(piVM ? "vm" : "null"));
        std::lock_guard<std::mutex> lock(Etat().mutex);
        if (Etat().sLibelle.empty() || !pszTexte || nCapacite <= 0) return false;
        // Keeps one place for the terminator: "Libelle" with capacity 4 copies min(7, 3) = 3
        // characters, "Lib", and still returns true; capacity 1 gives an empty text.
        const size_t n = std::min(Etat().sLibelle.size(), size_t(nCapacite - 1));
        std::wmemcpy(pszTexte, Etat().sLibelle.data(), n);
        pszTexte[n] = 0;
        return true;
    }
    IFactoryModel* piGetFactoryJeton() override { return pi("Jeton", m_jeton); }

private:
    IFactoryModel* pi(const char* psz, CFactoryHote& f) {
        Note(psz);
        return &f;
    }
    CFactoryHote m_agenda{L"Agenda"}, m_planning{L"Planning"}, m_olap{L"Olap"}, m_gantt{L"Gantt"},
        m_doc{L"DocTexte"}, m_jeton{L"Jeton"};
};

}  // namespace

IMainModel* piMainModelHote() {
    static CMainModelHote s;
    // Asked on each call, so SetSansMainModel takes effect at the next one; a pointer handed out
    // earlier still points to the static model.
    return bSansMainModel() ? nullptr : &s;
}
void SetSansMainModel(bool b) {
    std::lock_guard<std::mutex> lock(Etat().mutex);
    Etat().bSans = b;
}
bool bSansMainModel() {
    std::lock_guard<std::mutex> lock(Etat().mutex);
    return Etat().bSans;
}
void SetLibelleOptionnel(const std::wstring& s) {
    std::lock_guard<std::mutex> lock(Etat().mutex);
    Etat().sLibelle = s;
}
std::vector<std::string> JournalMainModel() {
    std::lock_guard<std::mutex> lock(Etat().mutex);
    return Etat().journal;
}
int nGetNbReleaseMainModel() {
    std::lock_guard<std::mutex> lock(Etat().mutex);
    return Etat().nRelease;
}
// Resets the journal and the release count together, but leaves the optional label and the bSans
// switch as set.
void EffaceJournalMainModel() {
    std::lock_guard<std::mutex> lock(Etat().mutex);
    Etat().journal.clear();
    Etat().nRelease = 0;
}

}  // namespace kvhost
