/*
 * Registers three procedures on the machine that log their call in a shared state and, for the two
 * asynchronous ones, take a reference on the caller's answer object. That object then waits in a
 * list until nRepond starts its answer, or gets a thread at once when bAussitot is set. One mutex
 * guards the state; threads are joined and waiting objects released outside it.
 */
#include "host/services/HostInterrogationTLM.h"

#include <mutex>
#include <thread>

#include "base/abi/IAsyncKL.h"
#include "host/services/HostVM.h"

namespace kvhost {

// Held by a shared_ptr here and by weak pointers in the procedures, which can outlive the object:
// once the state is gone their lock() yields null and they return 0.
struct CHostInterrogationTLM::SEtat {
    struct SAttente {
        IAsyncKL* pi = nullptr;
        bool bUtilisation = true;
    };
    mutable std::mutex mutex;
    std::vector<std::wstring> appels;
    std::wstring sUtilisateur, sMotDePasse;
    SReponse utilisation, bug;
    bool bAussitot = false;
    std::vector<SAttente> attentes;
    std::vector<std::thread> threads;

    // Starts the answer of one kept object on a thread of its own; under the lock.
    void Lance(const SAttente& a) {
        // Copied under the lock, because the thread may run after the lock is dropped; a later
        // change of the scripted answer does not alter one already started.
        const SReponse r = a.bUtilisation ? utilisation : bug;
        threads.emplace_back([a, r] {
            if (r.bSucces)
                a.pi->vOnSucces(r.sTexte.c_str());
            else
                a.pi->vOnFailure(r.sTexte.c_str());
            // Gives back the reference taken when the call was accepted, once the callback has
            // finished with the object.
            a.pi->vRelease();
        });
    }
};

namespace {

std::wstring sParametre(const std::vector<CHostParametre>& p, size_t i) {
    return i < p.size() ? p[i].sTexte : std::wstring();
}

}  // namespace

CHostInterrogationTLM::CHostInterrogationTLM(CHostVM& vm) : m_pEtat(std::make_shared<SEtat>()) {
    const std::wstring sPrefixe = std::wstring(kszCOLLECTION) + L".";
    std::weak_ptr<SEtat> pFaible = m_pEtat;
    // Positions 1 and 2 count from zero: the user and the password, the same two that the callback
    // stores from p and masks in its own log line.
    vm.SetParametresSecrets(sPrefixe + L"SetParamConnexion", {1, 2});
    vm.EnregistreProcedure(sPrefixe + L"SetParamConnexion", [pFaible](const std::vector<CHostParametre>& p, CAny*) {
        auto pEtat = pFaible.lock();
        if (!pEtat) return 0;
        std::lock_guard<std::mutex> verrou(pEtat->mutex);
        pEtat->appels.push_back(L"SetParamConnexion(" + sParametre(p, 0) + L", ***, ***, " + sParametre(p, 3) + L")");
        pEtat->sUtilisateur = sParametre(p, 1);
        pEtat->sMotDePasse = sParametre(p, 2);
        return 1;
    });
    for (const bool bUtilisation : {true, false}) {
        const std::wstring sNom = bUtilisation ? L"GetStatsUTilisation_Async" : L"GetStatsBug_Async";
        vm.EnregistreProcedure(sPrefixe + sNom, [pFaible, sNom, bUtilisation](const std::vector<CHostParametre>& p,
                                                                              CAny*) {
            auto pEtat = pFaible.lock();
            if (!pEtat) return 0;
            std::lock_guard<std::mutex> verrou(pEtat->mutex);
            // Logged before the argument check, so a refused call still appears in Appels.
            pEtat->appels.push_back(sNom + L"(" + sParametre(p, 0) + L", " + sParametre(p, 1) + L", " +
                                    sParametre(p, 2) + L", " + sParametre(p, 3) + L")");
            if (p.size() < 5 || p[4].eGenre != CHostParametre::POINTEUR || !p[4].p) return 0;
            SEtat::SAttente a;
            a.pi = static_cast<IAsyncKL*>(const_cast<void*>(p[4].p));
            a.bUtilisation = bUtilisation;
            // Taken before the object is started or queued, since the caller may drop its own
            // reference once the procedure returns.
            a.pi->vAddRef();
            if (pEtat->bAussitot)
                pEtat->Lance(a);
            else
                pEtat->attentes.push_back(a);
            return 1;
        });
    }
}

CHostInterrogationTLM::~CHostInterrogationTLM() {
    Attend();
    std::vector<SEtat::SAttente> attentes;
    {
        std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
        attentes.swap(m_pEtat->attentes);
    }
    for (const auto& a : attentes) a.pi->vRelease();
}

void CHostInterrogationTLM::SetReponseUtilisation(SReponse r) {
    std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
    m_pEtat->utilisation = std::move(r);
}

void CHostInterrogationTLM::SetReponseBug(SReponse r) {
    std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
    m_pEtat->bug = std::move(r);
}

void CHostInterrogationTLM::SetRepondAussitot(bool b) {
    std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
    m_pEtat->bAussitot = b;
}

int CHostInterrogationTLM::nRepond(bool bAttend) {
    std::vector<SEtat::SAttente> attentes;
    {
        std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
        // Emptying the list in one swap leaves calls that arrive during the answers for the next
        // nRepond.
        attentes.swap(m_pEtat->attentes);
    }
    int n = 0;
    for (const bool bUtilisation : {true, false})
        for (const auto& a : attentes) {
            if (a.bUtilisation != bUtilisation) continue;
            {
                std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
                m_pEtat->Lance(a);
            }
            ++n;
            // Waiting for each answer keeps their order.
            if (bAttend) Attend();
        }
    return n;
}

void CHostInterrogationTLM::Attend() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
        // Moved out so that the joins run without the mutex: an answer callback that calls one of
        // the procedures needs it, and would otherwise block the join for ever.
        threads.swap(m_pEtat->threads);
    }
    for (auto& t : threads) t.join();
}

std::vector<std::wstring> CHostInterrogationTLM::Appels() const {
    std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
    return m_pEtat->appels;
}

int CHostInterrogationTLM::nEnAttente() const {
    std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
    return static_cast<int>(m_pEtat->attentes.size());
}

bool CHostInterrogationTLM::bCompte(const std::wstring& sUtilisateur, const std::wstring& sMotDePasse) const {
    std::lock_guard<std::mutex> verrou(m_pEtat->mutex);
    return m_pEtat->sUtilisateur == sUtilisateur && m_pEtat->sMotDePasse == sMotDePasse;
}

}  // namespace kvhost
