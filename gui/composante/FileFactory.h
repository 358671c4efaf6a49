// The file opener that the application object and the module object carry:
// a file of the project's folder, or one that the virtual machine holds for
// the application (read into memory). Nothing in this module calls it; it
// is there for the code that reaches the application object.
#pragma once

class CKVBuffer;
class CSimpleBuffer;
class CTString;
class CXFile;
class IVM;

class CFileFactory {
public:
    virtual ~CFileFactory() = default;

    // Opens pclFichier for reading, without a lock, on the file at the name:
    // a name that starts with "/", "\" or a drive letter and ":" is taken as
    // it is, any other is taken in the project's folder (when a project path
    // is set). False when no such file exists or it does not open.
    bool bOpenDiscFile(const wchar_t* pszNom, CXFile* pclFichier);
    bool bOpenFile(const wchar_t* pszNom, CXFile* pclFichier) { return bOpenDiscFile(pszNom, pclFichier); }
    // The same on a new file object, handed over in *ppclFichier (the
    // caller deletes it); null and false on failure.
    bool bOpenFile(const wchar_t* pszNom, CXFile** ppclFichier);
    // Without a virtual machine, the form above. With one, the virtual
    // machine's data service loads the file into pclOctets, and the new file
    // object reads those bytes in place: pclOctets must outlive it. False,
    // *ppclFichier null, when the service refuses or there is no buffer.
    bool bOpenFile(const wchar_t* pszNom, CXFile** ppclFichier, IVM* piVM, CSimpleBuffer* pclOctets);
    // The whole file (opened as by bOpenFile) into the buffer, as coded
    // content; false when it does not open or cannot be read whole.
    bool bOpenArchive(const wchar_t* pszNom, CKVBuffer* pclBuffer);

    // The path bOpenDiscFile opens for a name.
    static CTString s_sCheminDisque(const wchar_t* pszNom);
};

// The application's project path, which names not given from the root are
// taken in. Set by the application object (CIExe::SetProjectPath); empty
// until then.
void OBJ_SetCheminProjet(const wchar_t* pszChemin);
const wchar_t* OBJ_pszGetCheminProjet();
