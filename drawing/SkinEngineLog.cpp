#include "drawing/SkinEngineLog.h"

#include <typeinfo>

#include "core/text/TypeName.h"
#include "winbase/Exception.h"
#include "winbase/Log.h"
#include "winbase/WinText.h"

namespace qelvane {

std::wstring ExceptionClassName(const std::exception& AException) {
  return AnsiToWide(UnqualifiedClassName(typeid(AException).name()));
}

std::wstring FormatExceptionLogMessage(const TLogSubject& ASubject, const std::exception* AException,
                                       std::wstring_view AAdditionalMsg) {
  std::wstring msg;
  if (!ASubject.ClassName.empty()) msg.append(L"ClassName:").append(ASubject.ClassName);
  msg += L"   ";
  if (ASubject.ObjectName) msg.append(L"ObjectName:").append(*ASubject.ObjectName);
  msg += L"   ";
  if (AException) msg.append(L"ExceptionName:").append(ExceptionClassName(*AException));
  msg += L"   ";
  if (AException) msg.append(L"ExceptionMsg:").append(ErrorText(*AException));
  msg += L"   ";
  if (!AAdditionalMsg.empty()) msg.append(L"AdditionalMsg:").append(AAdditionalMsg);
  return msg;
}

void WriteExceptionLog(const TLogSubject& ASubject, const std::exception* AException, std::wstring_view AFileName,
                       std::wstring_view AAdditionalMsg) noexcept {
  try {
    WriteLog(FormatExceptionLogMessage(ASubject, AException, AAdditionalMsg), AFileName);
  } catch (...) {
    // Logging never breaks the operation that failed (e.g. out of memory here).
  }
}

} // namespace qelvane
