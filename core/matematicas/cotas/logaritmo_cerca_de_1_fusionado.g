# The first tier of ln x where the processor has a fused multiply-add (core/matematicas/
# exponencial_y_logaritmo.cc) and e ln2 - ln c is 0 (e = 0, the table's entries 0 and 256):
# alto + bajo is z - p/2 (p = z^2 rounded) and its error ub, plus the rest of the polynomial.
# Proved, as in logaritmo_cerca_de_1.g, for z of either sign down to the least |z| there is
# (2^-53 above 1, 2^-54 below): |alto + bajo - ln(1 + z)| plus the rounding of bajo +- margen
# (half an ulp of it, 2^-53 |bajo| at most) is at most cota_logaritmo = 0x1.cp-67 times |alto|.
# The hypotheses are those of logaritmo_fusionado.g: z exact, p's error pe exact (one fused
# operation), the polynomial within 2^-70 |ln(1 + z)| (the generator's bound).

@rnd = float<ieee_64, ne>;

l3 = 0x1.5555555555555p-2;
l4 = -0x1.0000000000000p-2;
l5 = 0x1.999999999999ap-3;
l6 = -0x1.5555555555555p-3;
l7 = 0x1.2492492492492p-3;
l8 = -0x1.0000000000000p-3;

p = rnd(z * z);
pe = z * z - p;
alto = rnd(z - 0.5 * p);
ub = z - 0.5 * p - alto;
q7 = rnd(l7 + z * l8);
q6 = rnd(l6 + z * q7);
q5 = rnd(l5 + z * q6);
q4 = rnd(l4 + z * q5);
q = rnd(l3 + z * q4);
z3 = rnd(p * z);
cola = rnd(z3 * q - 0.5 * pe);
lb rnd= ub + cola;
bajo = rnd(lb);

MQ = l3 + z * (l4 + z * (l5 + z * (l6 + z * (l7 + z * l8))));
MC = z * z * z * MQ - 0.5 * pe;
P = z - 0.5 * z * z + z * z * z * MQ;

{ ((z in [1b-53, 0x1.7f8p-9] \/ z in [-0x1.7f8p-9, -1b-54])
   /\ (P - L1) / z in [-1b-70, 1b-70])
  -> |bajo| / |alto| <= 1b-16 /\ (|alto + bajo - L1| + 1b-52 * |bajo|) / |alto| <= 0x1.cp-67 }

alto + bajo - L1 -> (bajo - lb) + (lb - (ub + MC)) + (P - L1);
