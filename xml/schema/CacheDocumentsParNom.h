// A cache of documents loaded by name (schemas, WSDL descriptions): an entry
// counts the references held outside the cache; when the last one goes it
// leaves the cache and drops the document's creating reference. The document
// type has SetElementEnMemoire and ReleaseRef.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

#include "xml/schema/ElementEnMemoire.h"

template <class TDocument>
class TCacheDocumentsParNom {
public:
    class CEntree final : public CElementEnMemoire {
    public:
        CEntree(TCacheDocumentsParNom& clCache, TDocument* pclDocument, std::wstring sCle)
            : m_clCache(clCache), m_pclDocument(pclDocument), m_sCle(std::move(sCle)) {
            m_pclDocument->SetElementEnMemoire(this);
        }
        void AddRefExterne() override { ++m_nExterne; }
        void ReleaseRefExterne() override {
            if (--m_nExterne != 0) return;
            TDocument* pclDocument = nullptr;
            {
                std::lock_guard<std::recursive_mutex> verrou(m_clCache.m_mutex);
                // A load on another thread may have taken the document again.
                if (m_nExterne.load() != 0) return;
                auto it = m_clCache.m_map.find(m_sCle);
                if (it != m_clCache.m_map.end() && it->second == this) m_clCache.m_map.erase(it);
                pclDocument = m_pclDocument;
                pclDocument->SetElementEnMemoire(nullptr);
            }
            delete this;
            pclDocument->ReleaseRef();
        }
        TDocument* pclGetDocument() const { return m_pclDocument; }

    private:
        TCacheDocumentsParNom& m_clCache;
        std::atomic<int> m_nExterne{0};
        TDocument* m_pclDocument;
        std::wstring m_sCle;
    };

    std::recursive_mutex& Mutex() { return m_mutex; }
    // Under Mutex(): the entries by key.
    std::unordered_map<std::wstring, CEntree*>& Entrees() { return m_map; }
    // Under Mutex(): a new entry for a loaded document under its key.
    CEntree* pclAjoute(TDocument* pclDocument, const std::wstring& sCle) {
        auto* pclEntree = new CEntree(*this, pclDocument, sCle);
        m_map[sCle] = pclEntree;
        return pclEntree;
    }

    bool bVide() {
        std::lock_guard<std::recursive_mutex> verrou(m_mutex);
        return m_map.empty();
    }

private:
    std::recursive_mutex m_mutex;
    std::unordered_map<std::wstring, CEntree*> m_map;
};

// The module's one cache of a kind of document, made on first use. It goes
// with the module when the module is unloaded, unless a document is still
// held then: its entry points into the cache, which is then kept.
template <class TDocument>
class TCacheUniqueParNom {
public:
    constexpr TCacheUniqueParNom() = default;
    ~TCacheUniqueParNom() {
        if (m_pclCache && m_pclCache->bVide()) delete m_pclCache;
    }
    TCacheUniqueParNom(const TCacheUniqueParNom&) = delete;
    TCacheUniqueParNom& operator=(const TCacheUniqueParNom&) = delete;
    TCacheDocumentsParNom<TDocument>& Cache() {
        std::call_once(m_once, [this] { m_pclCache = new TCacheDocumentsParNom<TDocument>; });
        return *m_pclCache;
    }

private:
    std::once_flag m_once;
    TCacheDocumentsParNom<TDocument>* m_pclCache = nullptr;
};
