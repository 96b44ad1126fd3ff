#pragma once
// The old programs name Windows fonts ("MS Sans Serif", "Courier New", settings files hold
// them too). Qt is told which fonts of this system stand in for them, in order of likeness.
namespace plattform {

void SchriftersatzEinrichten();

}  // namespace plattform
