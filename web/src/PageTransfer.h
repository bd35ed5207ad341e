#pragma once

namespace mg {
class FrontEnd;
namespace web {

// Makes the settings' progress files downloads and picked files of the page.
void installPageTransfer(FrontEnd& frontEnd);

}  // namespace web
}  // namespace mg
