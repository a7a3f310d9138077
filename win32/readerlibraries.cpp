// The libraries of a screen reader's visit, loaded at its first call.
#include "readerlibraries.h"

namespace readerlibraries {
namespace {

// `name` of the system library `library`, loading the library the first time. Only the
// system's folder is searched, so that no file beside the program is loaded in its place.
template <typename Function>
Function* function(const wchar_t* library, const char* name)
{
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) {
        module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    if (module == nullptr) {
        return nullptr;
    }
    // Through the one function type a procedure's address may be converted from and to.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Whether answer() joined the thread to an apartment that leave() is to leave.
bool joined = false;

} // namespace

LRESULT answer(IAccessible& object, WPARAM wParam)
{
    static auto* const initialise =
        function<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    static auto* const handOver =
        function<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    if (initialise == nullptr || handOver == nullptr) {
        return 0;
    }
    // Joined once: a thread already in an apartment (S_FALSE, or one of another kind) is left
    // as it is.
    if (!joined && initialise(nullptr, COINIT_APARTMENTTHREADED) == S_OK) {
        joined = true;
    }
    return handOver(__uuidof(IAccessible), wParam, &object);
}

void leave()
{
    if (joined) {
        joined = false;
        static auto* const uninitialise =
            function<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
        uninitialise();
    }
}

IAccessible* standardObject(HWND window)
{
    static auto* const create =
        function<decltype(CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    void* standard = nullptr;
    if (create == nullptr ||
        FAILED(create(window, OBJID_CLIENT, __uuidof(IAccessible), &standard))) {
        return nullptr;
    }
    return static_cast<IAccessible*>(standard);
}

BSTR string(const wchar_t* text)
{
    static auto* const allocate =
        function<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    return allocate != nullptr ? allocate(text) : nullptr;
}

void empty(VARIANT* variant)
{
    static auto* const init = function<decltype(VariantInit)>(L"oleaut32.dll", "VariantInit");
    if (init != nullptr) {
        init(variant);
    } else {
        variant->vt = VT_EMPTY;
    }
}

} // namespace readerlibraries
