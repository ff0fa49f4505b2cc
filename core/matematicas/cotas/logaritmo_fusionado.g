# The first tier of ln x where the processor has a fused multiply-add (reducir_logaritmo and
# logaritmo_en_dos_partes fused, core/matematicas/exponencial_y_logaritmo.cc), where e ln2 - ln c
# is not 0: x = 2^e m, m c = 1 + z, and ln x = e ln2 + T + ln(1 + z), T = -ln c (of 2c from the
# table's entry 106 on). Proved, as in logaritmo.g: |alto + bajo - ln x| plus the rounding of
# bajo +- margen (below 2^-79, as |bajo| < 2^-26) is at most cota_logaritmo = 0x1.cp-67 times
# |alto|.
#
# The hypotheses, from the code and its generator (tablas_exponencial_y_logaritmo.py):
# - z = m c - 1 exact, |z| <= radio_logaritmo; p = z^2 rounded, and its error pe, one fused
#   operation, exact (z is a multiple of 2^-61, far above the subnormal range); u = z - p/2 rounded,
#   its error ub exact (Dekker: |z| > p/2);
# - s = e ln2a + ta exact (both multiples of 2^-42, below 2^10), and alto = s + u rounded with
#   an exact error (|s| >= 0.0038 > |u|);
# - ta + tb within 2^-95 of T, |ta| <= 0.35, |tb| <= 2^-43; ln2a + ln2b within 2^-96 of ln2;
# - L1 = ln(1 + z) and P = z - z^2/2 + z^3 q(z), Taylor's q: |P - L1| < 2^-70 |L1| < 2^-78
#   (the generator's bound);
# - |ln x| >= 0.000976 (the generator checks it for every entry but 0 and 256 at e = 0).

@rnd = float<ieee_64, ne>;

l3 = 0x1.5555555555555p-2;
l4 = -0x1.0000000000000p-2;
l5 = 0x1.999999999999ap-3;
l6 = -0x1.5555555555555p-3;
l7 = 0x1.2492492492492p-3;
l8 = -0x1.0000000000000p-3;
ln2a = 0x1.62e42fefa3800p-1;
ln2b = 0x1.ef35793c76730p-45;

# What the code works out, each operation (a fused one included) rounded once; pe, ub and e0
# are exact.
p = rnd(z * z);
pe = z * z - p;
u = rnd(z - 0.5 * p);
ub = z - 0.5 * p - u;
q7 = rnd(l7 + z * l8);
q6 = rnd(l6 + z * q7);
q5 = rnd(l5 + z * q6);
q4 = rnd(l4 + z * q5);
q = rnd(l3 + z * q4);
z3 = rnd(p * z);
cola = rnd(z3 * q - 0.5 * pe);
s = ed * ln2a + ta;
alto = rnd(s + u);
e0 = s + u - alto;
lc = rnd(ed * ln2b + tb);
lb rnd= lc + (ub + cola);
bajo = rnd(e0 + lb);

# The same in exact arithmetic.
MQ = l3 + z * (l4 + z * (l5 + z * (l6 + z * (l7 + z * l8))));
MC = z * z * z * MQ - 0.5 * pe;
P = z - 0.5 * z * z + z * z * z * MQ;
ML = (ed * ln2b + tb) + (ub + MC);
V = ed * ln2 + T + L1;

{ (z in [-0x1.7f8p-9, 0x1.7f8p-9] /\ ed in [-1075, 1025]
   /\ ta in [-0.35, 0.35] /\ tb in [-1b-43, 1b-43] /\ ta + tb - T in [-1b-95, 1b-95]
   /\ ln2a + ln2b - ln2 in [-1b-96, 1b-96] /\ P - L1 in [-1b-78, 1b-78]
   /\ |V| >= 0.000976
   -> bajo in [-1b-26, 1b-26] /\ |bajo| / |alto| <= 1b-16 /\ (|alto + bajo - V| + 1b-79) / |alto| <= 0x1.cp-67) }

# s + u + ub = e ln2a + ta + z - p/2, and z - p/2 + MC = P.
alto + bajo - V -> (bajo - (e0 + lb)) + (lb - ML) + (ed * (ln2a + ln2b - ln2) + (ta + tb - T) + (P - L1));
alto -> V + (alto + bajo - V) - bajo;
