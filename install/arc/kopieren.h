#pragma once
// Methods 1 to 3: the stored bytes as they are, or through the run-length layer alone. Both take
// them block by block as they lie in the read buffer; the stored ones, once it is used up,
// straight from the archive into the output buffer.
namespace deplox::arc {

class TArcZustand;

// Methods 1 and 2: the whole `Groesse`.
void GespeichertKopieren(TArcZustand& z);
// Method 3, packed: up to `Laenge`; whatever follows must write nothing (Ueberschuss).
void GepacktKopieren(TArcZustand& z);

}  // namespace deplox::arc
