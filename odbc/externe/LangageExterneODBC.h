// The driver's external-language convenience functions: writing a value
// into a control or variable of the running application, reading one back,
// acting on lists, tables, loopers and windows, calling language functions
// by number and procedures of the application, all on the current context
// of the link to the virtual machine (base/vmlink). They are internal to the
// driver and not exported.
//
// The functions themselves are the link's (kvle, LangageExterneFonctions.h),
// called through the gate of the current context:
//   Affiche(name, text)              kvle::Affiche(NQO_Porte(), name, text)
//   Affiche(name, index, text)       kvle::Affiche(NQO_Porte(index), name, text)
//   Affiche(name, i, j, text)        kvle::Affiche(NQO_Porte(i, j), name, text)
//   i32Recup(name, i), bChampGrise(control, i, j) ... likewise; and every
//   numbered function (TableSupprime, nZipCree ...) on NQO_Porte().
// The indexed gates reach element[index] or element[i, j] in the property
// writes and reads they make; everything else goes to the current context.
// This file adds what the link lacks: the pushes of objects and procedures,
// procedures by path, and the two text buffers CStringBuffer and CKVTable.
#pragma once
#include <cstdint>

#include "base/vmlink/LangageExterneFonctions.h"

class CAny;

// The gate of the current context (addresses written by AffichePTR are
// known to pRecupPTR for the life of the process).
kvle::CPorteKLE NQO_Porte();

// The gate of element[nIndice], or element[nIndice1, nIndice2], of the
// current context: the property writes and reads a function makes name that
// element. Use it within one expression (it points at itself).
class CPorteElementKLE : public kvle::CPorteKLE {
public:
    explicit CPorteElementKLE(int nIndice);
    CPorteElementKLE(int nIndice1, int nIndice2);
    CPorteElementKLE(const CPorteElementKLE&) = delete;
    CPorteElementKLE& operator=(const CPorteElementKLE&) = delete;

    struct STElement {
        int nIndices;
        int nIndice1;
        int nIndice2;
    };

private:
    void Initialise();
    STElement m_stElement;
};
inline CPorteElementKLE NQO_Porte(int nIndice) { return CPorteElementKLE(nIndice); }
inline CPorteElementKLE NQO_Porte(int nIndice1, int nIndice2) { return CPorteElementKLE(nIndice1, nIndice2); }

// ---- Pushes and procedures on the current context ----
int EmpileChaine(const wchar_t* psz);                    // kind 8
int EmpileBooleen(bool b);                               // kind 1
int EmpileBuffer(const void* pData, uint32_t nLongueur);  // kind 6
int EmpileVariant(const CAny* pValeur);                  // kind 7
int EmpileObjetBase(void* piObjetBase);                  // kind 9
int EmpileProcedure(void* piAppelMethode);               // kind 10
// A procedure of the application by path on the nNombre arguments pushed
// before (nKVExecuteProcedureW).
int nExecuteProcedure(const wchar_t* pszNom, int nNombre, int nOptions);
// A procedure with nParametres values (nKVExecuteProcedureAnyW); 2 for a
// negative count or missing values.
int nExecuteProcedure(const wchar_t* pszNom, int nParametres, const CAny* pValeurs);

// ---- Text buffers ----
// A growable wide text: starts empty with room for 256 characters and grows
// by 256 when a character does not fit; a failed growth drops the
// character. The text stays terminated.
class CStringBuffer {
public:
    static constexpr int PAS = 256;
    CStringBuffer();
    ~CStringBuffer();
    CStringBuffer(const CStringBuffer&) = delete;
    CStringBuffer& operator=(const CStringBuffer&) = delete;

    void Add(const wchar_t* psz);
    void Add(long n);
    void Add(long long n);
    const wchar_t* pszGet() const { return m_pszBuffer ? m_pszBuffer : L""; }
    int nLongueur() const { return m_nLongueur; }
    int nCapacite() const { return m_nCapacite; }

private:
    void AjouteCaractere(wchar_t c);
    wchar_t* m_pszBuffer = nullptr;
    int m_nLongueur = 0;
    int m_nCapacite = 0;
};

// A table name of at most 31 characters (longer names are cut) and its
// text buffer.
class CKVTable {
public:
    static constexpr int TAILLE_NOM = 32;  // the field, terminator included
    explicit CKVTable(const wchar_t* pszNom);
    const wchar_t* pszNom() const { return m_szNom; }
    CStringBuffer& clBuffer() { return m_clBuffer; }

private:
    wchar_t m_szNom[TAILLE_NOM] = {};
    CStringBuffer m_clBuffer;
};
