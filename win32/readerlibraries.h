// The system libraries that only a screen reader's visit needs: COM (ole32), Active
// Accessibility's standard objects and its answer to a window message (oleacc), and the strings
// and variants its calls pass (oleaut32). The program does not import them: loading them, with
// what they load in turn, cost a start under Wine about 5 ms before the first frame, and most
// games are played without a reader ever asking. They are loaded from the system's folder the
// first time a reader sends a window WM_GETOBJECT, and stay loaded from then on.
#pragma once

#include <oleacc.h>
#include <windows.h>
#include <wrl/client.h>

namespace readerlibraries {

// The answer to a reader's WM_GETOBJECT that hands it `object` (LresultFromObject), the thread
// joined to a COM apartment first if it is not in one; 0 (as if the window did not answer) where
// the libraries could not be loaded.
LRESULT answer(IAccessible& object, WPARAM wParam);
// Leaves the apartment that answer() joined, if it joined one: the window's end.
void leave();

// Windows' standard object for the client area of `window` (CreateStdAccessibleObject), or
// nullptr.
IAccessible* standardObject(HWND window);
// A string that the reader frees (SysAllocString), or nullptr.
BSTR string(const wchar_t* text);
// A variant of no value (VariantInit).
void empty(VARIANT* variant);

// Whether a window's WM_GETOBJECT asks for the object of its client area, the one a window of
// the game answers for itself (Windows answers for the rest).
inline bool forClientArea(LPARAM lParam)
{
    return static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT);
}

// The accessible object of a window's client area (an AccessibleObject), made from the window at
// a reader's first request for it, and disconnected when the window goes.
template <typename Object>
class ReaderObject {
public:
    // The answer to a WM_GETOBJECT for the client area of `window`.
    template <typename Window>
    LRESULT answer(Window& window, WPARAM wParam)
    {
        if (!m_object) {
            m_object.Attach(new Object(window));
        }
        return readerlibraries::answer(*m_object.Get(), wParam);
    }
    // The window is going: a reader that still holds the object is answered that it has gone.
    void disconnect()
    {
        if (m_object) {
            m_object->disconnect();
            m_object.Reset();
        }
    }

private:
    Microsoft::WRL::ComPtr<Object> m_object;
};

} // namespace readerlibraries
