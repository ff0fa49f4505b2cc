# The first tier of e^x where the processor has a fused multiply-add (exponencial_escalada with
# con_fma, core/matematicas/exponencial_y_logaritmo.cc): with x = k ln2/128 + R, e^x 2^-(k >> 7) =
# T e^R, T = 2^((k & 127)/128), and the code gives alto + bajo. Proved, as in exponencial.g:
# |alto + bajo - T e^R| plus the rounding of bajo +- margen (below 2^-71, as |bajo| < 2^-17) is at
# most cota_exponencial = 0x1.1p-67 times alto.
#
# The hypotheses, from the code and its generator (tablas_exponencial_y_logaritmo.py):
# - rh = x - k c1 and p2 = k c2 are exact (32-bit parts, |k| < 2^18), |rh| <= 0.00271 and
#   |k c2| < 2^-24;
# - the product a rh rounded and its error, one fused operation, are exact together (a >= 1,
#   and rh a multiple of rh's ulp far above the subnormal range), and so is the sum a + a rh with
#   its error (Dekker: a > |a rh|);
# - a + tl is the table's T, a >= 1 and |tl| < 2^-27, |a + tl - T| < 2^-79;
# - R = rh - p2 + xb - k c3 within 2^-112 of the exact x + xb - k ln2/128 (c1 + c2 + c3 is
#   within 2^-130 of ln2/128), |R| <= ln2/256 (1 + 2^-33), below the generator's
#   radio_exponencial (k is x 128/ln2 rounded once to the nearest integer);
# - ER = e^R and P = 1 + R + R^2 q(R), Taylor's q: |P - ER| < 2^-71 ER < 2^-70 (the generator's
#   bound).

@rnd = float<ieee_64, ne>;

c3 = 0x1.3c7673007e5edp-76;
e2 = 0x1.0000000000000p-1;
e3 = 0x1.5555555555555p-3;
e4 = 0x1.5555555555555p-5;
e5 = 0x1.1111111111111p-7;
e6 = 0x1.6c16c16c16c17p-10;

# What the code works out, each operation (a fused one included) rounded once.
b2 = rnd(xb - kd * c3);
b = rnd(b2 - p2);
rr = rnd(rh + b);
q5 = rnd(e5 + rr * e6);
q4 = rnd(e4 + rr * q5);
q3 = rnd(e3 + rr * q4);
q = rnd(e2 + rr * q3);
r2q rnd= (rr * rr) * q;
arh = rnd(a * rh);
arhe = a * rh - arh;
alto = rnd(a + arh);
e0 = a + arh - alto;
s1 = rnd(b + r2q);
s2 = rnd(rr + r2q);
dentro = rnd(tl * s2 + tl);
corchete = rnd(a * s1 + dentro);
lc = rnd(arhe + corchete);
bajo = rnd(e0 + lc);

# The same in exact arithmetic.
B = (xb - kd * c3) - p2;
R = rh + B;
MQ = e2 + R * (e3 + R * (e4 + R * (e5 + R * e6)));
P = 1 + R + R * R * MQ;
ML = arhe + (a * (B + R * R * MQ) + (tl * (R + R * R * MQ) + tl));

{ rh in [-0.00271, 0.00271] /\ p2 in [-1b-24, 1b-24]
  /\ xb in [-1b-43, 1b-43] /\ kd in [-137700, 137700] /\ a in [1, 2] /\ tl in [-1b-27, 1b-27]
  /\ R in [-0x1.62e4461de69dfp-9, 0x1.62e4461de69dfp-9] /\ P - ER in [-1b-70, 1b-70]
  /\ a + tl - T in [-1b-79, 1b-79] /\ ER in [0.99, 1.01]
  -> bajo in [-1b-17, 1b-17] /\ alto >= 0.99
     /\ (|alto + bajo - T * ER| + 1b-71) / alto <= 0x1.1p-67 }

# alto + e0 + arhe = a + a rh, and (a + tl) P = a + a rh + a B + a R^2 MQ + tl P.
alto + bajo - T * ER -> (bajo - (e0 + lc)) + (lc - ML) + ((a + tl) * P - T * ER);
