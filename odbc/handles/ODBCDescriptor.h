// CODBCDescriptor (SQL_HANDLE_DESC): a descriptor, allocated by a statement
// (implicit: the statement owns it) or by the application (explicit: the
// application frees it, and may give it to statements as their row or
// parameter descriptor). Its header (array size, bind type and offset,
// status and rows-processed pointers) and its records (record 0 the
// bookmark column); the count is the highest record in use. Where the
// records come from is the statement's affair: bindings for the
// application descriptors (ARD, APD), the result's columns for the IRD.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "odbc/descripteur/ODBCDescriptorRecord.h"
#include "odbc/handles/ODBCHandle.h"

class CODBCDescriptor : public CODBCHandle {
public:
    // Who uses an explicit descriptor (a statement that took it as its
    // ARD or APD): told when it goes.
    class IUtilisateur {
    public:
        virtual void OublieDescripteur(const CODBCDescriptor* pcl) = 0;

    protected:
        ~IUtilisateur() = default;
    };
    ~CODBCDescriptor() override {
        const std::vector<IUtilisateur*> tab = m_tabUtilisateurs;
        for (IUtilisateur* pi : tab) pi->OublieDescripteur(this);
    }
    void AjouteUtilisateur(IUtilisateur* pi) {
        for (IUtilisateur* p : m_tabUtilisateurs)
            if (p == pi) return;
        m_tabUtilisateurs.push_back(pi);
    }
    void RetireUtilisateur(IUtilisateur* pi) {
        for (size_t i = 0; i < m_tabUtilisateurs.size(); ++i)
            if (m_tabUtilisateurs[i] == pi) {
                m_tabUtilisateurs.erase(m_tabUtilisateurs.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    // What a descriptor describes (an explicit one: an application's).
    enum EType : int { APPLICATION = 0, IRD = 1, IPD = 2 };

    explicit CODBCDescriptor(bool bImplicite, EType eType = APPLICATION) : m_bImplicite(bImplicite), m_eType(eType) {}
    bool bImplicite() const { return m_bImplicite; }
    EType eType() const { return m_eType; }

    int16_t nGetCount() const { return static_cast<int16_t>(m_tabRecords.empty() ? 0 : m_tabRecords.size() - 1); }
    // Record n, made (with those before it) when missing.
    CODBCDescriptorRecord& Record(uint16_t n);
    // Record n when it exists, else null.
    const CODBCDescriptorRecord* pRecord(uint16_t n) const {
        return n < m_tabRecords.size() ? &m_tabRecords[n] : nullptr;
    }
    std::vector<CODBCDescriptorRecord>& Records() { return m_tabRecords; }
    void Vide() { m_tabRecords.clear(); }
    // The count set (SQL_DESC_COUNT): records beyond it go, missing ones
    // are made.
    void SetCount(int16_t n);
    // Takes the header and every record of another descriptor.
    void Copie(const CODBCDescriptor& autre);

    // SQLGetDescFieldW and SQLSetDescFieldW: the SQL return code, the
    // diagnostic on this descriptor. Texts are wide; pnLongueur gets bytes.
    int nGetField(int16_t nRecord, int16_t nChamp, void* pValeur, int32_t nLongueur, int32_t* pnLongueur);
    int nSetField(int16_t nRecord, int16_t nChamp, void* pValeur, int32_t nLongueur);
    // SQLSetDescRec: the record's type (with its date and time code), its
    // buffer's length, data, length and indicator pointers, as nSetField
    // sets each; precision and scale are taken and not kept.
    int nSetRec(int16_t nRecord, int16_t nType, int16_t nSousType, int64_t nLongueur, int16_t nPrecision,
                int16_t nEchelle, void* pData, int64_t* pnLongueur, int64_t* pnIndicateur);

    uint64_t m_nTailleTableau = 1;          // SQL_DESC_ARRAY_SIZE
    uint64_t m_nTypeLiaison = 0;            // SQL_DESC_BIND_TYPE (0: by column)
    int64_t* m_pnDecalage = nullptr;        // SQL_DESC_BIND_OFFSET_PTR
    uint16_t* m_pnStatuts = nullptr;        // SQL_DESC_ARRAY_STATUS_PTR
    uint64_t* m_pnTraites = nullptr;        // SQL_DESC_ROWS_PROCESSED_PTR

private:
    bool m_bImplicite;
    EType m_eType;
    std::vector<CODBCDescriptorRecord> m_tabRecords;
    std::vector<IUtilisateur*> m_tabUtilisateurs;
};
